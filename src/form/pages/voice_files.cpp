#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "model/file_dialogs.h"
#include "protocol/commands.h"
#include "voices/voice_file.h"

namespace quelin {

// Voice files (.vx): the list as it stands is saved; a loaded voice goes into the instrument's
// current voice at the next reply, and is stored into its slot only by "Apply".

void TForm1::Button9Click(Control&) {
  const std::optional<std::string> path = platform_.ui.saveFileDialog(dialogs::kSaveDialog1);
  if (!path) {
    return;
  }
  const std::string bytes = writeVoiceFile(ListBox1.items(), voicePage().rowAddress, platform_.clock.localTime());
  if (const FileError error = saveFileBytes(*path, bytes); error != FileError::None) {
    showMessage(platform_.ui, std::string(fileErrorText(error)));
  }
}

void TForm1::Button8Click(Control&) {
  const std::optional<std::string> path = platform_.ui.openFileDialog(dialogs::kOpenDialog1);
  if (!path) {
    return;
  }
  const VoiceFileResult loaded = loadVoiceFile(*path);
  if (loaded.error != FileError::None) {
    showMessage(platform_.ui, std::string(fileErrorText(loaded.error)));
    return;
  }
  VoicePage& page = voicePage();
  page.loadedVoiceName = loaded.voice.name;
  page.loadedVoiceWords = loaded.voice.words;
  BitBtn4.setEnabled(true);
  sendCommandAndSetState(state_, cmd::cmdPing(), voiceWriteFile);
}

}  // namespace quelin
