#pragma once

#include <QString>
#include <optional>
#include <string>

#include "model/platform.h"

namespace quelin::gui {

class MainWindowView;

// Message boxes, file dialogs, the clipboard and the window itself, through Qt. Until a view
// is attached, boxes and dialogs open without a parent window.
class QtUserInterface : public UserInterface {
 public:
  void attach(MainWindowView* view) { view_ = view; }

  MessageResult messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons) override;
  std::optional<std::string> openFileDialog(const FileDialogOptions& options) override;
  std::optional<std::string> saveFileDialog(const FileDialogOptions& options) override;
  void setClipboardText(const std::string& text) override;
  void showWindow() override;
  void repaintNow() override;
  void terminateApplication() override;

 private:
  std::optional<std::string> runFileDialog(const FileDialogOptions& options, bool save);

  MainWindowView* view_ = nullptr;
};

// "Description (*.ext)|*.ext" -> "Description (*.ext)": Qt reads the patterns from the
// description itself.
QString qtFileFilter(const std::string& filter);
// The box's caption: the application title when the program gives none.
QString messageCaption(const std::string& caption);
// Line breaks as the program writes them ("\r\n") -> Qt's "\n".
QString messageText(const std::string& text);

}  // namespace quelin::gui
