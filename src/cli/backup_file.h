#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace quelin::cli {

// `config load` first saves the instrument's own configuration, so that an unwanted load can be
// undone. The backups are the user's data: they go under $XDG_DATA_HOME, and no run removes one.

// QuelinCenter/backups under `xdgDataHome`, else under `home`/.local/share (either is used when
// set and not empty), else under the working folder.
std::filesystem::path backupFolder(const char* xdgDataHome, const char* home);

// "<serial name>_<year>-<month>-<day>_<hour>-<minute>-<second>.cfg". The serial name is the
// instrument's text: without blanks around it, and with every character but an ASCII letter,
// a digit, '-', '_' and '.' made '_', so that no name can leave the folder, hide the file or
// trouble a shell; "instrument" when nothing is left.
std::string backupFileName(std::string_view serialName, const std::tm& time);

// `folder`/`fileName`, or when that exists the first of "<stem>-2.cfg", "<stem>-3.cfg", ...
// that does not: a backup never replaces another.
std::filesystem::path unusedBackupPath(const std::filesystem::path& folder, const std::string& fileName);

}  // namespace quelin::cli
