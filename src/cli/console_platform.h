#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/platform.h"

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

// Runs work for other threads on the main thread, between ticks. Once closing, waits give up
// at once, so that the close sequence may join a thread that is waiting here.
class QueuedRunner : public MainThreadRunner {
 public:
  void runAndWait(const std::function<void()>& work) override;
  // Main thread: runs what is queued.
  void runPending();
  void setClosing() override;

 private:
  struct Job {
    std::function<void()> work;
    bool done = false;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool closing_ = false;
};

}  // namespace quelin::cli
