#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "firmware/firmware_image.h"

namespace quelin {

// Told when a file holds no data at 0x2000 or above, so that it would write nothing.
inline constexpr std::string_view kNoFirmwareSectionsText = "No sections was found.\n";

// The question asked before the instrument is restarted for the update: "Next sections will be
// overwritten:\n", one line per section the file writes ("   - code\n", "   - voices\n",
// "   - tables\n", in this order), "\nStart the process?  ". Nothing when no section is written.
std::optional<std::string> overwriteQuestion(const FirmwareImage& image);

}  // namespace quelin
