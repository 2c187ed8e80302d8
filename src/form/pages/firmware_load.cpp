#include <optional>
#include <string>
#include <utility>

#include "firmware/firmware_file.h"
#include "firmware/firmware_sections.h"
#include "firmware/hex_loader.h"
#include "form/pages/firmware_write.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "model/file_dialogs.h"
#include "protocol/commands.h"

namespace quelin {

// "Load firmware" on the General Info page: the file is checked record by record into an image
// of the instrument's program memory, the user is told which parts of the instrument it would
// overwrite, and only after "OK" is the instrument restarted for the update and the write begun.
// A refused file or a declined question sends nothing.

namespace {

// The load and the write take the button itself, Restart and the pages away.
void setLoadControlsEnabled(TForm1& form, bool enabled) {
  for (Control* control : {&form.Button14, &form.Button16, &form.PageControl1}) {
    control->setEnabled(enabled);
  }
}

// Scans the file with ProgressBar3 running; the image, or nothing when the file was refused
// (the user has been told why).
std::optional<FirmwareImage> checkFirmwareFile(TForm1& form, const std::string& bytes) {
  UserInterface& ui = form.platform().ui;
  form.ProgressBar3.setPosition(0);
  form.ProgressBar3.show();
  form.Label60.setCaption("Checking...");
  ui.repaintNow();
  FirmwareLoad load = loadFirmwareImage(bytes, [&form, &ui](int percent) {
    form.ProgressBar3.setPosition(percent);
    ui.repaintNow();
  });
  form.ProgressBar3.hide();
  form.Label60.setCaption("");
  if (load.error) {
    showMessage(ui, incorrectDataMessage(*load.error));
    return std::nullopt;
  }
  return std::move(load.image);
}

// Asks before anything is overwritten; OK is never the default, so a stray Enter declines.
bool userConfirmsOverwrite(UserInterface& ui, const FirmwareImage& image) {
  const std::optional<std::string> question = overwriteQuestion(image);
  if (!question) {
    ui.messageBox(std::string(kNoFirmwareSectionsText), "", MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  return ui.messageBox(*question, "", MessageIcon::Warning, MessageButtons::OkCancelDefaultCancel) == MessageResult::Ok;
}

// The instrument is restarted into its loader, which takes the blocks; the echo of the ping
// starts the write.
void startFirmwareWrite(TForm1& form, FirmwareImage image) {
  FirmwareWrite& write = form.firmwareWrite();
  write.image = std::move(image);
  sendCommand(form.state(), cmd::cmdRestart(true));
  form.ProgressBar4.setPosition(0);
  form.ProgressBar4.show();
  form.Label60.setCaption("Loading...");
  write.firmwareBlockCursor = static_cast<std::int32_t>(kFirstWrittenBlock);
  write.firmwareBlocksSent = 0;
  sendCommandAndSetState(form.state(), cmd::cmdPing(), firmwareSendBlock);
}

}  // namespace

void TForm1::Button14Click(Control&) {
  const std::optional<std::string> path = platform_.ui.openFileDialog(dialogs::kOpenDialog4);
  if (!path) {
    return;
  }
  const FirmwareFile file = readFirmwareFile(*path);
  if (!file.error.empty()) {
    showMessage(platform_.ui, std::string(file.error));
    return;
  }
  setLoadControlsEnabled(*this, false);
  std::optional<FirmwareImage> image = checkFirmwareFile(*this, file.bytes);
  if (!image || !userConfirmsOverwrite(platform_.ui, *image)) {
    setLoadControlsEnabled(*this, true);
    return;
  }
  startFirmwareWrite(*this, std::move(*image));
}

}  // namespace quelin
