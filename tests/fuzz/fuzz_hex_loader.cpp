// Arbitrary bytes as an Intel HEX firmware file, loaded into the instrument's program image as
// the firmware page does. A refused file gets its message; an accepted one its overwrite
// question, and its block count must agree with the used flags.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "firmware/firmware_sections.h"
#include "firmware/hex_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quelin;
  int lastPercent = 0;
  const FirmwareLoad load =
      loadFirmwareImage(std::string_view(reinterpret_cast<const char*>(data), size), [&lastPercent](int percent) {
        if (percent < lastPercent || percent > 100) {
          std::abort();
        }
        lastPercent = percent;
      });
  if (load.error) {
    (void)incorrectDataMessage(*load.error);
    return 0;
  }
  const FirmwareImage& image = load.image;
  if (image.firmwareImage.size() != kFirmwareImageSize) {
    std::abort();
  }
  std::int32_t usedBlocks = 0;
  for (std::size_t block = kFirstWrittenBlock; block < kFirmwareBlocks; ++block) {
    usedBlocks += image.firmwareBlockUsed[block];
  }
  if (usedBlocks != image.firmwareBlockCount) {
    std::abort();
  }
  (void)overwriteQuestion(image);
  return 0;
}
