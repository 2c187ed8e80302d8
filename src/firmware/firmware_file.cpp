#include "firmware/firmware_file.h"

#include <cstddef>
#include <optional>

#include "model/whole_file.h"

namespace quelin {

namespace {

constexpr std::size_t kMinimumFileBytes = 10;
// A HEX file of the whole 512 KiB image is about 1.5 MB. A file this large is no firmware for
// the instrument: it is refused as unreadable rather than taken into memory whole.
constexpr std::size_t kMaximumFileBytes = 64 * 1024 * 1024;

}  // namespace

FirmwareFile readFirmwareFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = readWholeFile(path, kMaximumFileBytes);
  if (!bytes) {
    return {"Can't read file", {}};
  }
  if (bytes->size() < kMinimumFileBytes) {
    return {"No data in file", {}};
  }
  return {{}, std::move(*bytes)};
}

}  // namespace quelin
