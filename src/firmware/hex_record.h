#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "firmware/firmware_image.h"

namespace quelin {

// One record of an Intel HEX file as the scanner collected it: byte count LL, address high,
// address low, type, LL data bytes, checksum.
struct HexRecord {
  std::vector<std::uint8_t> bytes;
  // The hexadecimal digits the record held (an odd last digit makes no byte).
  std::size_t digitCount = 0;
};

// Where the records of a file land: the upper address the last extended address record set.
struct HexAddressBase {
  std::uint32_t upper = 0;
};

// Checks a complete record and applies it to the image. Returns why it is refused ("Incorrect
// record length", "Incorrect record checksum"), empty when it is good. Records of fewer than 7
// bytes are passed over without a check.
std::string_view applyHexRecord(const HexRecord& record, HexAddressBase& base, FirmwareImage& image);

}  // namespace quelin
