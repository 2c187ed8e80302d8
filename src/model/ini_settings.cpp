#include "model/ini_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "model/ini_text.h"

namespace quelin {

namespace {

constexpr std::string_view kSection = "[Settings]";
// A new file is readable by all, as configuration files usually are (the umask has its say).
constexpr mode_t kNewFileMode = 0644;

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

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, for the caller to see the result.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// The file as it stands: its text and permissions, or nothing at all when it does not exist yet.
struct Existing {
  std::string text;
  std::optional<mode_t> mode;
};

// Fills `existing`; tells why the file could not be read (empty when it could, or when there is
// none).
std::string readExisting(const std::filesystem::path& path, Existing& existing) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    return errno == ENOENT ? std::string() : lastError();
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    return lastError();
  }
  existing.mode = status.st_mode & 07777;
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

std::string writeAll(int fd, const std::string& content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return n < 0 ? lastError() : "nothing written";
    }
    written += static_cast<std::size_t>(n);
  }
  return {};
}

// Writes the whole temporary file and syncs it; tells why it could not.
std::string writeTemporary(const std::filesystem::path& path, const std::string& content, std::optional<mode_t> mode) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kNewFileMode));
  if (fd.get() < 0) {
    return lastError();
  }
  // An existing file keeps its permissions exactly, whatever the umask says.
  if (mode && ::fchmod(fd.get(), *mode) != 0) {
    return lastError();
  }
  if (std::string failure = writeAll(fd.get(), content); !failure.empty()) {
    return failure;
  }
  if (::fsync(fd.get()) != 0 || !fd.close()) {
    return lastError();
  }
  return {};
}

// After the rename, the folder's entry itself reaches the disk.
void syncFolder(const std::filesystem::path& folder) {
  Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) {
    ::fsync(fd.get());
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
  std::filesystem::path temporary = file_;
  temporary += ".tmp";
  std::string failure = writeTemporary(temporary, content, existing.mode);
  if (failure.empty() && ::rename(temporary.c_str(), file_.c_str()) != 0) {
    failure = lastError();
  }
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    return failure;
  }
  syncFolder(file_.parent_path());
  return {};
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
