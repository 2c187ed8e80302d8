#include "model/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

#include "model/file_descriptor.h"

namespace quelin {

namespace {

// A new file gets the usual permissions of a document, less the umask (open applies it).
constexpr mode_t kNewFileMode = 0666;
constexpr int kTemporaryNameAttempts = 100;

std::string lastError() {
  return std::generic_category().message(errno);
}

std::string writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return n < 0 ? lastError() : "nothing written";
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// The file a save replaces: the one a symbolic link names, so that the link survives.
std::filesystem::path replacedFile(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_symlink(path, error)) {
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (!error) {
      return target;
    }
  }
  return path;
}

// Creates a temporary file with a name of its own beside `target` ("." + name + random letters,
// hidden and never an existing file, since O_EXCL refuses one).
std::string createTemporary(const std::filesystem::path& target, FileDescriptor& fd, std::filesystem::path& temporary) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::minstd_rand random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    std::string name = "." + target.filename().string() + ".";
    for (int i = 0; i < 6; ++i) {
      name += kLetters[pick(random)];
    }
    temporary = target.parent_path() / name;
    fd.reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode));
    if (fd.get() >= 0) {
      return {};
    }
    if (errno != EEXIST) {
      return lastError();
    }
  }
  return "no free temporary name";
}

// Writes, syncs and closes the temporary file; an existing target's permissions go with it.
std::string fillTemporary(FileDescriptor& fd, const std::filesystem::path& target, std::string_view bytes) {
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0 && ::fchmod(fd.get(), status.st_mode & 07777) != 0) {
    return lastError();
  }
  if (std::string failure = writeAll(fd.get(), bytes); !failure.empty()) {
    return failure;
  }
  if (::fsync(fd.get()) != 0 || !fd.close()) {
    return lastError();
  }
  return {};
}

// After the rename, the folder's entry itself reaches the disk.
void syncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) {
    ::fsync(fd.get());
  }
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) {
      return bytes;
    }
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;  // a folder, or a read error
    }
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string saveWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = replacedFile(path);
  FileDescriptor fd;
  std::filesystem::path temporary;
  if (std::string failure = createTemporary(target, fd, temporary); !failure.empty()) {
    return failure;
  }
  std::string failure = fillTemporary(fd, target, bytes);
  if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    failure = lastError();
  }
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    return failure;
  }
  syncFolder(target.parent_path());
  return {};
}

}  // namespace quelin
