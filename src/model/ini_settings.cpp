#include "model/ini_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "model/file_descriptor.h"
#include "model/ini_text.h"
#include "model/whole_file.h"

namespace quelin {

namespace {

constexpr std::string_view kSection = "[Settings]";
// A new file is readable by all, as configuration files usually are (the umask has its say).

std::string lastError() {
  return std::generic_category().message(errno);
}

// A value is one line: line breaks would let a value forge further keys.
std::string oneLine(std::string_view value) {
  std::string line(value);
  for (char& c : line) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return line;
}

// The file as it stands: its text, or nothing at all when it does not exist yet.
struct Existing {
  std::string text;
};

// Fills `existing`; tells why the file could not be read (empty when it could, or when there is
// none).
std::string readExisting(const std::filesystem::path& path, Existing& existing) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    return errno == ENOENT ? std::string() : lastError();
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) {
      return {};
    }
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return lastError();
    }
    existing.text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

IniSettings::IniSettings(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path IniSettings::defaultPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = ".";
  }
  return base / "QuelinCenter" / "settings.ini";
}

std::string IniSettings::read(std::string_view key) {
  Existing existing;
  readExisting(file_, existing);  // an unreadable file reads as empty, as a missing one does
  const IniValues values = iniSectionValues(existing.text, kSection);
  const auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

void IniSettings::write(std::string_view key, std::string_view value) {
  if (const std::string failure = save(key, oneLine(value)); !failure.empty()) {
    report(failure);
  }
}

std::string IniSettings::save(std::string_view key, std::string_view value) {
  Existing existing;
  // A file that is there but cannot be read is left alone: writing would lose what it holds.
  if (std::string failure = readExisting(file_, existing); !failure.empty()) {
    return failure;
  }
  const std::string content = withIniValue(existing.text, kSection, key, value);

  std::error_code ignored;  // a folder that cannot be made shows as a file that cannot be opened
  std::filesystem::create_directories(file_.parent_path(), ignored);
  return saveWholeFile(file_, content);
}

void IniSettings::report(const std::string& failure) {
  if (ui_ == nullptr || reported_) {
    return;
  }
  reported_ = true;
  ui_->messageBox("Cannot save the settings to " + file_.string() + ": " + failure, "", MessageIcon::Warning,
                  MessageButtons::Ok);
}

}  // namespace quelin
