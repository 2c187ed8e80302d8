/*
 * Works out where, and under what name, a configuration backup is written: a folder from the
 * environment values passed in, a name from the serial name and a time, and a path that steps
 * around existing files.
 */
#include "cli/backup_file.h"

#include <cstdio>

namespace quelin::cli {

namespace {

bool isSet(const char* variable) {
  return variable != nullptr && *variable != '\0';
}

bool isSafe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

std::string safeName(std::string_view serialName) {
  // Only spaces are trimmed; an empty or all-space name gives "instrument", and " Q/1 " becomes
  // "Q_1".
  const std::size_t first = serialName.find_first_not_of(' ');
  const std::size_t last = serialName.find_last_not_of(' ');
  if (first == std::string_view::npos) {
    return "instrument";
  }
  std::string name(serialName.substr(first, last - first + 1));
  for (char& c : name) {
    c = isSafe(c) ? c : '_';
  }
  if (name.front() == '.') {
    name.front() = '_';
  }
  return name;
}

}  // namespace

std::filesystem::path backupFolder(const char* xdgDataHome, const char* home) {
  std::filesystem::path base = ".";
  if (isSet(xdgDataHome)) {
    base = xdgDataHome;
  } else if (isSet(home)) {
    base = std::filesystem::path(home) / ".local" / "share";
  }
  return base / "QuelinCenter" / "backups";
}

std::string backupFileName(std::string_view serialName, const std::tm& time) {
  char stamp[96];  // room for any int, so that no field can be cut
  // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and the +1.
  std::snprintf(stamp, sizeof stamp, "_%04d-%02d-%02d_%02d-%02d-%02d.cfg", time.tm_year + 1900, time.tm_mon + 1,
                time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  return safeName(serialName) + stamp;
}

std::filesystem::path unusedBackupPath(const std::filesystem::path& folder, const std::string& fileName) {
  std::filesystem::path path = folder / fileName;
  const std::string stem = path.stem().string();
  // The stem is fileName without its extension, and each candidate ends in ".cfg" whatever
  // fileName's own extension was.
  for (int copy = 2; std::filesystem::exists(path); ++copy) {
    path = folder / (stem + "-" + std::to_string(copy) + ".cfg");
  }
  return path;
}

}  // namespace quelin::cli
