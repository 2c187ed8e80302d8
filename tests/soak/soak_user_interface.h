#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/platform.h"

namespace quelin::gui {
class MainWindowView;
}

namespace quelin::soak {

// The user of a soak run: every file dialog gets a path in the run's own folder (one file per
// dialog kind, so that what was saved is what is loaded again), every question is answered
// with OK or Yes, and every message is kept for the report instead of waiting on the screen.
class SoakUserInterface : public UserInterface {
 public:
  explicit SoakUserInterface(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void attach(gui::MainWindowView* view) { view_ = view; }
  // What the run is doing, for the messages' record.
  void setStep(std::string step) { step_ = std::move(step); }
  // The path the dialogs of this kind ("tb", "vx", "cfg", "hex") answer with.
  std::filesystem::path fileFor(const std::string& extension) const;

  MessageResult messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons) override;
  std::optional<std::string> openFileDialog(const FileDialogOptions& options) override;
  std::optional<std::string> saveFileDialog(const FileDialogOptions& options) override;
  void setClipboardText(const std::string&) override {}
  void showWindow() override;
  void repaintNow() override;
  void terminateApplication() override { terminateAsked_ = true; }

  // Message boxes that only tell something (no question): each is a fault of the run.
  const std::vector<std::string>& notices() const { return notices_; }
  int questionsAnswered() const { return questions_; }
  int dialogsAnswered() const { return dialogs_; }
  bool terminateAsked() const { return terminateAsked_; }

 private:
  std::filesystem::path folder_;
  gui::MainWindowView* view_ = nullptr;
  std::string step_;
  std::vector<std::string> notices_;
  int questions_ = 0;
  int dialogs_ = 0;
  bool terminateAsked_ = false;
};

}  // namespace quelin::soak
