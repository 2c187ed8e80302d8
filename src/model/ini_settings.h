#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "model/platform.h"

namespace quelin {

// The program's settings as a small INI file, section [Settings]:
//   $XDG_CONFIG_HOME/QuelinCenter/settings.ini (default ~/.config/QuelinCenter/settings.ini).
// Every write replaces the file atomically (temporary file, then rename), so a crash never
// leaves half a file behind.
class IniSettings : public SettingsStore {
 public:
  explicit IniSettings(std::filesystem::path file);
  static std::filesystem::path defaultPath();

  std::string read(std::string_view key) override;
  void write(std::string_view key, std::string_view value) override;
  const std::filesystem::path& path() const { return file_; }

 private:
  std::map<std::string, std::string, std::less<>> load() const;

  std::filesystem::path file_;
};

}  // namespace quelin
