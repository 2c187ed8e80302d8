/*
 * Stands in for the user during a soak run: every question gets its affirmative answer, every file
 * dialog gets a fixed path per extension in the run folder, and only OK-only boxes are recorded as
 * notices.
 */
#include "soak_user_interface.h"

#include <QWidget>

#include "gui/main_window_view.h"

namespace quelin::soak {

std::filesystem::path SoakUserInterface::fileFor(const std::string& extension) const {
  return folder_ / ("soak." + extension);
}

MessageResult SoakUserInterface::messageBox(const std::string& text, const std::string&, MessageIcon,
                                            MessageButtons buttons) {
  // OK/Cancel boxes get Ok and Yes/No boxes get Yes, both counted as questions. Only the OK case
  // falls through to the notices, tagged with the step that SoakCycle last set.
  switch (buttons) {
    case MessageButtons::OkCancel:
    case MessageButtons::OkCancelDefaultCancel:
      ++questions_;
      return MessageResult::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
      ++questions_;
      return MessageResult::Yes;
    case MessageButtons::Ok:
      break;
  }
  notices_.push_back(step_ + ": " + text);
  return MessageResult::Ok;
}

std::optional<std::string> SoakUserInterface::openFileDialog(const FileDialogOptions& options) {
  ++dialogs_;
  // Open and save dialogs return the same path for one extension, so what a save wrote is what a
  // later load reads.
  return fileFor(options.defaultExt).string();
}

std::optional<std::string> SoakUserInterface::saveFileDialog(const FileDialogOptions& options) {
  ++dialogs_;
  return fileFor(options.defaultExt).string();
}

void SoakUserInterface::showWindow() {
  if (view_ != nullptr && !view_->window()->isVisible()) {
    view_->showCentered();
  }
}

void SoakUserInterface::repaintNow() {
  if (view_ != nullptr) {
    view_->sync();
    view_->window()->repaint();
  }
}

}  // namespace quelin::soak
