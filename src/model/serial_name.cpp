/*
 * Turns serial-id bytes into a two-word name and formats 16-bit values as hex. The 12-byte
 * overload uses only the first eight bytes.
 */
#include "model/serial_name.h"

#include <cctype>
#include <cstdio>

namespace quelin {

namespace {
// The repeated letters weight how often each appears.
constexpr char kConsonants[] = "bcddffghjklllmmnnpqrrssttvvwxyyz";
constexpr char kVowels[] = "aaeeioou";
static_assert(sizeof(kConsonants) == 33 && sizeof(kVowels) == 9);
constexpr int kNameLength = 8;
}  // namespace

std::string makeSerialName(const std::array<std::uint8_t, 8>& serialIdBytes) {
  const auto signedByte = [&](int i) { return static_cast<int>(static_cast<std::int8_t>(serialIdBytes[i])); };
  // Arithmetic shifts of signed bytes: bit 0 of the counter starts as bit 4 of byte 0.
  int parity = signedByte(0) >> 4;
  // blankAt lies in 2..5, so the first word has 2 to 5 letters. At the blank, parity restarts from
  // that byte and the next letter is capitalised.
  const int blankAt = ((signedByte(1) >> 4) & 3) + 2;
  std::string name;
  for (int i = 0; i < kNameLength; ++i) {
    const int byte = signedByte(i);
    // The letter is a consonant when parity is odd. For example, byte 0 = 0x10 gives 1, raised to
    // 2 here, so letter 0 is a vowel.
    ++parity;
    char letter = (parity & 1) != 0 ? kConsonants[byte & 0x1F] : kVowels[byte & 7];
    if (i == 0 || i == blankAt + 1) {
      letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    if (i == blankAt) {
      letter = ' ';
      parity = byte;
    }
    name.push_back(letter);
  }
  return name;
}

std::string makeSerialName(const std::array<std::uint8_t, 12>& serialIdBytes) {
  std::array<std::uint8_t, 8> low{};
  for (std::size_t i = 0; i < low.size(); ++i) {
    low[i] = serialIdBytes[i];
  }
  return makeSerialName(low);
}

std::string hexWord(std::uint32_t value) {
  char text[8];
  // Only the low 16 bits print, so 0x1234ABCD gives "ABCD".
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

}  // namespace quelin
