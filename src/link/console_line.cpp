/*
 * Formats one received frame as a console line, in decimal or in hex with each field masked to its
 * printed width.
 */
#include "link/console_line.h"

#include <cstdio>

namespace quelin {

std::string consoleLine(std::int32_t id, const std::int32_t (&data)[4], bool hexFormat) {
  constexpr std::size_t kLineSize = 64;
  char line[kLineSize];
  if (hexFormat) {
    // Masking keeps only the low bits of negative values: a data value of -1 prints as 0xFFFF, and
    // the id is cut to one byte.
    std::snprintf(line, sizeof line, "0x%02X 0x%04X 0x%04X 0x%04X 0x%04X", static_cast<unsigned>(id & 0xFF),
                  static_cast<unsigned>(data[0] & 0xFFFF), static_cast<unsigned>(data[1] & 0xFFFF),
                  static_cast<unsigned>(data[2] & 0xFFFF), static_cast<unsigned>(data[3] & 0xFFFF));
  } else {
    std::snprintf(line, sizeof line, "%d %d %d %d %d", id, data[0], data[1], data[2], data[3]);
  }
  return line;
}

}  // namespace quelin
