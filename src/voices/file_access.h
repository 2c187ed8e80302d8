#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quelin {

// How reading or saving a voice or configuration file went, and what the user is told.
enum class FileError {
  None,
  CannotRead,  // the file cannot be opened or read
  NoData,      // fewer than kMinimumFileBytes bytes
  NotSaved,    // the file cannot be created or written
};

// "Can't read file", "No data in file", "File not saved"; empty for None.
std::string_view fileErrorText(FileError error);

// A voice or configuration file shorter than this holds nothing worth loading.
inline constexpr std::size_t kMinimumFileBytes = 10;
// A file larger than this is not one the program wrote; it is refused as unreadable instead of
// being taken into memory whole.
inline constexpr std::size_t kMaximumFileBytes = 16 * 1024 * 1024;

struct FileBytes {
  FileError error = FileError::None;
  std::string bytes;
};

// The bytes of the chosen file, or CannotRead.
FileBytes readFileBytes(const std::filesystem::path& path);

// Saves the bytes atomically (the previous file stays whole when the save fails); NotSaved when
// it cannot.
FileError saveFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quelin
