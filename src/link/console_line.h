#pragma once

#include <cstdint>
#include <string>

namespace quelin {

// One line of the Misc page's received-data list: the mailbox frame's id and its four 16-bit
// halves, in decimal separated by blanks ("0 0 111 65313 333") or, in HEX format, as
// "0x00 0x0000 0x006F 0xFF21 0x014D".
std::string consoleLine(std::int32_t id, const std::int32_t (&data)[4], bool hexFormat);

}  // namespace quelin
