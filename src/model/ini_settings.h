#pragma once

#include <filesystem>
#include <string>

#include "model/platform.h"

namespace quelin {

// The program's settings as a small INI file, section [Settings]:
//   $XDG_CONFIG_HOME/QuelinCenter/settings.ini (default ~/.config/QuelinCenter/settings.ini).
// The file may hold more than the program's own keys (other sections, keys, comments): a write
// changes only the one value and keeps the rest, and the file's permissions, as they were. Every
// write replaces the file atomically (temporary file beside it, synced, then renamed), so a crash
// or a full disk never leaves half a file behind.
class IniSettings : public SettingsStore {
 public:
  explicit IniSettings(std::filesystem::path file);
  static std::filesystem::path defaultPath();

  std::string read(std::string_view key) override;
  void write(std::string_view key, std::string_view value) override;
  const std::filesystem::path& path() const { return file_; }

  // Where a failed write is told: a message box on `ui`, once for the life of this object, since
  // the user can do nothing about the same failure at every port change. Without it, failed
  // writes pass silently.
  void reportFailuresTo(UserInterface& ui) { ui_ = &ui; }

 private:
  // Saves the text and tells why it could not (empty when it could).
  std::string save(std::string_view key, std::string_view value);
  void report(const std::string& failure);

  std::filesystem::path file_;
  UserInterface* ui_ = nullptr;
  bool reported_ = false;
};

}  // namespace quelin
