#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/platform.h"
#include "model/queued_runner.h"

namespace quelin::cli {

// The window's messages, on a terminal: each message box becomes a line on standard error. A
// question is declined, unless the command line answered it beforehand (answerNextQuestion). A
// file dialog answers with the file the command line named (chooseFile), once; without one it
// is cancelled.
class ConsoleUi : public UserInterface {
 public:
  explicit ConsoleUi(std::ostream& errors) : errors_(errors) {}

  MessageResult messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons) override;
  std::optional<std::string> openFileDialog(const FileDialogOptions&) override { return takeChosenFile(); }
  std::optional<std::string> saveFileDialog(const FileDialogOptions&) override { return takeChosenFile(); }
  // The answer of the next file dialog. The file is the user's choice as it stands: a save
  // replaces an existing file without asking, as the command line asked for it.
  void chooseFile(const std::string& path) { chosenFile_ = path; }
  // The answer of the next question (a message box with more than one button), once.
  void answerNextQuestion(MessageResult answer) { nextAnswer_ = answer; }
  void setClipboardText(const std::string&) override {}
  void showWindow() override {}
  void repaintNow() override {}
  void terminateApplication() override { terminated_ = true; }

  const std::vector<std::string>& messages() const { return messages_; }
  bool terminated() const { return terminated_; }

 private:
  std::optional<std::string> takeChosenFile() { return std::exchange(chosenFile_, std::nullopt); }

  std::ostream& errors_;
  std::vector<std::string> messages_;
  std::optional<std::string> chosenFile_;
  std::optional<MessageResult> nextAnswer_;
  bool terminated_ = false;
};

}  // namespace quelin::cli
