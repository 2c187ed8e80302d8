#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quelin {

// The services the core needs from its host. The Qt view, quelinctl and the tests each
// implement them their own way.

class Clock {
 public:
  virtual ~Clock() = default;
  // A monotonic high-resolution counter and its ticks per second (0 = no such counter).
  virtual std::int64_t performanceCounter() = 0;
  virtual std::int64_t performanceFrequency() = 0;
  // Milliseconds since some start; wraps like a 32-bit tick count.
  virtual std::uint32_t tickCountMs() = 0;
  virtual std::tm localTime() = 0;
};

// The two values the program keeps between runs.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // An absent value reads as empty.
  virtual std::string read(std::string_view key) = 0;
  virtual void write(std::string_view key, std::string_view value) = 0;
};

inline constexpr std::string_view kCommunicationPortKey = "Communication Port";
inline constexpr std::string_view kLastSerialIdKey = "Last Serial ID";

enum class MessageIcon { None, Information, Warning, Error, Question };
// OkCancelDefaultCancel: OK and Cancel with Cancel as the default button, for a question whose
// OK starts something that cannot be undone (Enter declines).
enum class MessageButtons { Ok, OkCancel, OkCancelDefaultCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

struct FileDialogOptions {
  std::string name;        // OpenDialog1, SaveDialog3, ...
  std::string defaultExt;  // without the dot
  std::string filter;      // "Description (*.ext)|*.ext"
  bool confirmOverwrite = false;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // A modal message box over the main window; the caption empty means the application title.
  virtual MessageResult messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                   MessageButtons buttons) = 0;
  // The chosen path, or nothing when the user cancels. A save dialog with confirmOverwrite asks
  // before an existing file is chosen.
  virtual std::optional<std::string> openFileDialog(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> saveFileDialog(const FileDialogOptions& options) = 0;
  virtual void setClipboardText(const std::string& text) = 0;
  // Makes the main window visible (a start-up message appears over it).
  virtual void showWindow() = 0;
  // Mirrors the model onto the screen at once, inside a handler that goes on working.
  virtual void repaintNow() = 0;
  // Asks the application to end once the current handler returns.
  virtual void terminateApplication() = 0;
};

// Runs work on the main thread and waits for it (the display thread draws this way).
class MainThreadRunner {
 public:
  virtual ~MainThreadRunner() = default;
  virtual void runAndWait(const std::function<void()>& work) = 0;
  // The main thread is about to close the window and join the display thread: from now on
  // runAndWait() must not wait for it (a display thread waiting would never be joined).
  virtual void setClosing() {}
};

// ShowMessage: the plain message box with the application title and no icon.
inline void showMessage(UserInterface& ui, const std::string& text) {
  ui.messageBox(text, "", MessageIcon::None, MessageButtons::Ok);
}

}  // namespace quelin
