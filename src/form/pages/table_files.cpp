#include <filesystem>

#include "form/pages/table_area.h"
#include "form/pages/table_drawing.h"
#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "model/file_dialogs.h"
#include "model/windows1252.h"
#include "protocol/commands.h"
#include "tables/table_file.h"

namespace quelin {

// Table files (.tb): saving reads the chosen table out of the instrument first and writes the
// file when all of it has arrived (Button22, run by the conversation); loading reads a file
// into the working table, shows it and asks before anything is written into the instrument.

namespace {

// A file read into the working table: its name, its picture and the question. The name comes
// in the file system's encoding (UTF-8) and is shown as the window's text, in Windows-1252.
void askToWriteLoadedTable(TForm1& form, const std::string& path) {
  form.Label52.setCaption(utf8ToWindows1252(std::filesystem::path(path).filename().string()));
  form.Label52.show();
  drawTableRange(*form.Image4.canvas(), tableBufferValues(form.state()), 0, static_cast<int>(kTableSize));
  form.Panel4.show();
  form.setFocus(&form.Button21);
}

}  // namespace

// "Save to file...".
void TForm1::Button19Click(Control&) {
  const std::optional<std::string> path = platform_.ui.saveFileDialog(dialogs::kSaveDialog2);
  if (!path) {
    return;
  }
  voicePage().tables.savePath = *path;
  takeTableTransferControls(*this);
  sendCommandAndSetState(state_, cmd::cmdPing(), tableReadStart);
}

// "SaveProc": the table read has arrived in tableBuffer. The file is replaced whole or not at
// all, so a failed save keeps an existing file as it was.
void TForm1::Button22Click(Control&) {
  const std::string_view error =
      saveTableFile(voicePage().tables.savePath, tableBufferValues(state_), platform_.clock.localTime());
  if (!error.empty()) {
    showMessage(platform_.ui, std::string(error));
  }
}

// "Load from file...". A file that cannot be used leaves the working table and the picture as
// they were; a usable one replaces the working table from its first entry up to its last
// number, the entries beyond keeping what they held.
void TForm1::Button18Click(Control&) {
  const std::optional<std::string> path = platform_.ui.openFileDialog(dialogs::kOpenDialog2);
  if (!path) {
    return;
  }
  const TableFileLoad loaded = loadTableFile(*path, tableBufferValues(state_));
  if (!loaded.error.empty()) {
    showMessage(platform_.ui, std::string(loaded.error));
    return;
  }
  Image4.canvas()->fill(tablecolors::kLoading);
  platform_.ui.repaintNow();
  storeTableBufferValues(state_, loaded.table.values);
  if (loaded.table.extraSymbols) {
    showMessage(platform_.ui, std::string(kExtraSymbolsText));
  }
  askToWriteLoadedTable(*this, *path);
}

}  // namespace quelin
