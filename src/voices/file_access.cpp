/*
 * Maps FileError values to the text the user sees, and wraps whole-file reading and saving in
 * FileError results.
 */
#include "voices/file_access.h"

#include "model/whole_file.h"

namespace quelin {

std::string_view fileErrorText(FileError error) {
  switch (error) {
    case FileError::None:
      return "";
    case FileError::CannotRead:
      return "Can't read file";
    case FileError::NoData:
      return "No data in file";
    case FileError::NotSaved:
      return "File not saved";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return "";
}

FileBytes readFileBytes(const std::filesystem::path& path) {
  // A file larger than kMaximumFileBytes is passed to readWholeFile as beyond its limit; any
  // failure there is reported as CannotRead.
  std::optional<std::string> bytes = readWholeFile(path, kMaximumFileBytes);
  if (!bytes) {
    return {FileError::CannotRead, {}};
  }
  return {FileError::None, std::move(*bytes)};
}

FileError saveFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  // saveWholeFile returns empty text on success; any other text means NotSaved.
  return saveWholeFile(path, bytes).empty() ? FileError::None : FileError::NotSaved;
}

}  // namespace quelin
