#include "model/ini_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quelin {

namespace {

constexpr std::string_view kSection = "[Settings]";

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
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

bool writeWholeFile(const std::filesystem::path& path, const std::string& content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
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

std::map<std::string, std::string, std::less<>> IniSettings::load() const {
  std::map<std::string, std::string, std::less<>> values;
  std::ifstream in(file_);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    const std::string trimmed = trim(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') {
      continue;
    }
    if (trimmed.front() == '[') {
      inSection = trimmed == kSection;
      continue;
    }
    const auto equals = trimmed.find('=');
    if (inSection && equals != std::string::npos) {
      values[trim(std::string_view(trimmed).substr(0, equals))] = trim(std::string_view(trimmed).substr(equals + 1));
    }
  }
  return values;
}

std::string IniSettings::read(std::string_view key) {
  const auto values = load();
  const auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

void IniSettings::write(std::string_view key, std::string_view value) {
  auto values = load();
  values[std::string(key)] = oneLine(value);

  std::ostringstream content;
  content << kSection << '\n';
  for (const auto& [name, text] : values) {
    content << name << '=' << text << '\n';
  }

  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::filesystem::path temporary = file_;
  temporary += ".tmp";
  if (!writeWholeFile(temporary, content.str())) {
    std::filesystem::remove(temporary, ignored);
    return;  // settings are a convenience: a failed write leaves the old file as it was
  }
  std::filesystem::rename(temporary, file_, ignored);
}

}  // namespace quelin
