#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quelin {

struct FirmwareFile {
  // Empty when the file was read; otherwise "Can't read file" or "No data in file" (fewer than
  // 10 bytes), which the user is told instead of checking the file.
  std::string_view error;
  std::string bytes;
};

// The whole firmware file, for loadFirmwareImage.
FirmwareFile readFirmwareFile(const std::filesystem::path& path);

}  // namespace quelin
