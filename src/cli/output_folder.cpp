/*
 * Checks, before anything is written, that the folder an output path points into is an existing
 * directory.
 */
#include "cli/output_folder.h"

#include <filesystem>
#include <system_error>

namespace quelin::cli {

bool folderExistsFor(const std::string& path, std::ostream& errors) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as "out.png" has an empty parent, so the current folder is checked instead.
  if (folder.empty()) {
    folder = ".";
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    errors << "Cannot write " << path << ": no folder " << folder.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace quelin::cli
