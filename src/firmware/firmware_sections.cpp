/*
 * Builds the confirmation text from the sections a loaded image writes, or nothing when it writes
 * none.
 */
#include "firmware/firmware_sections.h"

#include <array>

namespace quelin {

namespace {

// Indexed by FirmwareSection, so the loop below keeps code, voices, tables order.
constexpr std::array<std::string_view, kFirmwareSectionCount> kSectionLines = {
    "   - code\n",
    "   - voices\n",
    "   - tables\n",
};

}  // namespace

std::optional<std::string> overwriteQuestion(const FirmwareImage& image) {
  std::string sections;
  for (std::size_t s = 0; s < kFirmwareSectionCount; ++s) {
    if (image.firmwareSections[s] != 0) {
      sections += kSectionLines[s];
    }
  }
  if (sections.empty()) {
    return std::nullopt;
  }
  return "Next sections will be overwritten:\n" + sections + "\nStart the process?  ";
}

}  // namespace quelin
