#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "link/frame_port.h"
#include "link/port_manager.h"
#include "model/platform.h"

namespace quelin::testing {

// A clock the test moves by hand.
class ManualClock : public Clock {
 public:
  std::int64_t counter = 0;
  std::int64_t frequency = 1'000'000'000;
  std::uint32_t ms = 0;
  std::tm local{};

  std::int64_t performanceCounter() override { return counter; }
  std::int64_t performanceFrequency() override { return frequency; }
  std::uint32_t tickCountMs() override { return ms; }
  std::tm localTime() override { return local; }
};

class MemorySettings : public SettingsStore {
 public:
  std::map<std::string, std::string, std::less<>> values;
  std::vector<std::pair<std::string, std::string>> writes;

  std::string read(std::string_view key) override;
  void write(std::string_view key, std::string_view value) override;
};

// Records every message and dialog; answers from queues the test fills.
class RecordingUi : public UserInterface {
 public:
  struct Message {
    std::string text;
    std::string caption;
    MessageIcon icon;
    MessageButtons buttons;
  };
  std::vector<Message> messages;
  std::vector<MessageResult> answers;  // taken front first; Ok when empty
  std::vector<std::string> dialogsRun;
  std::optional<std::string> nextPath;
  std::string clipboard;
  int windowShown = 0;
  int repaints = 0;
  bool terminated = false;
  // What was on record when a message box opened (start-up messages appear over the window).
  std::vector<int> windowShownAtMessage;

  MessageResult messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons) override;
  std::optional<std::string> openFileDialog(const FileDialogOptions& options) override;
  std::optional<std::string> saveFileDialog(const FileDialogOptions& options) override;
  void setClipboardText(const std::string& text) override { clipboard = text; }
  void showWindow() override { ++windowShown; }
  void repaintNow() override { ++repaints; }
  void terminateApplication() override { terminated = true; }
};

// Runs main-thread work at once, on the calling thread.
class InlineRunner : public MainThreadRunner {
 public:
  void runAndWait(const std::function<void()>& work) override {
    if (work) {
      work();
    }
  }
};

// A port that keeps every frame handed to it.
class RecordingPort : public FramePort {
 public:
  std::vector<FrameBytes> sent;
  SendOutcome outcome = SendOutcome::Taken;

  SendOutcome send(const FrameBytes& bytes) override {
    sent.push_back(bytes);
    return outcome;
  }
};

}  // namespace quelin::testing
