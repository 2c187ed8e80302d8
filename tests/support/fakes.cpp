/*
 * In-memory fakes for the settings store and the user interface, which keep every write and
 * message for tests to inspect.
 */
#include "support/fakes.h"

namespace quelin::testing {

std::string MemorySettings::read(std::string_view key) {
  const auto found = values.find(key);
  // A missing key reads as an empty string.
  return found == values.end() ? std::string() : found->second;
}

void MemorySettings::write(std::string_view key, std::string_view value) {
  // The map keeps only the latest value per key, while writes keeps every call in order, repeated
  // keys included.
  values[std::string(key)] = std::string(value);
  writes.emplace_back(key, value);
}

MessageResult RecordingUi::messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                      MessageButtons buttons) {
  messages.push_back({text, caption, icon, buttons});
  // This runs parallel to messages: each entry is the windowShown count at that message's index.
  windowShownAtMessage.push_back(windowShown);
  if (answers.empty()) {
    return MessageResult::Ok;
  }
  const MessageResult answer = answers.front();
  answers.erase(answers.begin());
  return answer;
}

std::optional<std::string> RecordingUi::openFileDialog(const FileDialogOptions& options) {
  dialogsRun.push_back(options.name);
  return nextPath;
}

std::optional<std::string> RecordingUi::saveFileDialog(const FileDialogOptions& options) {
  dialogsRun.push_back(options.name);
  return nextPath;
}

}  // namespace quelin::testing
