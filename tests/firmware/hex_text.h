/*
 * Inline builders of Intel HEX text for the tests. hexRecord forms one checksummed record, and the
 * wrappers append CRLF for the data, linear address and segment address types. A fixed end-of-file
 * record and a counting byte pattern are also provided.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quelin {

// One Intel HEX record with a correct checksum, upper-case, without a line end.
inline std::string hexRecord(std::uint8_t type, std::uint16_t address, const std::vector<std::uint8_t>& data) {
  // The byte count comes first, then the address high byte first, then the type.
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                                     static_cast<std::uint8_t>(address & 0xFF), type};
  bytes.insert(bytes.end(), data.begin(), data.end());
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) {
    sum = static_cast<std::uint8_t>(sum + b);
  }
  // The checksum is the two's complement of the byte sum, so all bytes add up to zero modulo 256.
  // For {1, 2} at 0x2000 the sum is 0x25 and the checksum is 0xDB.
  bytes.push_back(static_cast<std::uint8_t>(-sum));
  std::string text = ":";
  for (std::uint8_t b : bytes) {
    char pair[3];
    // The buffer holds two upper-case digits plus the terminating nul.
    std::snprintf(pair, sizeof pair, "%02X", b);
    text += pair;
  }
  return text;
}

inline std::string dataRecord(std::uint16_t address, const std::vector<std::uint8_t>& data) {
  return hexRecord(0x00, address, data) + "\r\n";
}

inline std::string linearAddressRecord(std::uint16_t page) {
  return hexRecord(0x04, 0, {static_cast<std::uint8_t>(page >> 8), static_cast<std::uint8_t>(page)}) + "\r\n";
}

inline std::string segmentAddressRecord(std::uint16_t segment) {
  return hexRecord(0x02, 0, {static_cast<std::uint8_t>(segment >> 8), static_cast<std::uint8_t>(segment)}) + "\r\n";
}

inline const std::string kEndOfFileRecord = ":00000001FF\r\n";

// `count` bytes counting up from `first`.
inline std::vector<std::uint8_t> countingBytes(std::size_t count, std::uint8_t first = 1) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Values wrap modulo 256: with first = 1, index 255 holds 0.
    bytes[i] = static_cast<std::uint8_t>(first + i);
  }
  return bytes;
}

}  // namespace quelin
