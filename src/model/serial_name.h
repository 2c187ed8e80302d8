#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quelin {

// A short pronounceable name made from the low 64 bits of an instrument's serial id: two
// capitalised words of alternating consonants and vowels, 8 characters in all with the blank.
std::string makeSerialName(const std::array<std::uint8_t, 8>& serialIdBytes);
std::string makeSerialName(const std::array<std::uint8_t, 12>& serialIdBytes);

// Four upper-case hexadecimal digits.
std::string hexWord(std::uint32_t value);

}  // namespace quelin
