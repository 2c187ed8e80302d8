#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quelin {

// One voice slot as the instrument holds it: 128 bytes, a 32-byte name and 24 signed 32-bit
// parameters. Byte addresses in this record are the addresses cmdReadVoiceWords and
// cmdWriteVoiceWord carry. Every 32-bit word travels in one frame word, its lowest byte first,
// so the name's character at address a sits in bits 0..7 of the word at a, a+1 in bits 8..15...

inline constexpr int kVoiceNameLength = 32;
inline constexpr int kParameterCount = 24;
inline constexpr int kWordsPerVoice = 32;  // 8 name words, then the 24 parameters
inline constexpr int kNameWordCount = kVoiceNameLength / 4;
// Byte address of Param0 (`AlgN`, the algorithm number); Param23 sits at 124.
inline constexpr std::int32_t kFirstParameterAddress = 32;

// What a voice or configuration file gives for a key it does not hold: the value is then not
// written to the instrument.
inline constexpr std::int32_t missingValueMarker = 1999777999;  // 0x773230CF

struct VoiceRecord {
  // Windows-1252 bytes, zero-terminated when shorter than 32; bytes after the zero mean nothing.
  std::array<char, kVoiceNameLength> name{};
  std::array<std::int32_t, kParameterCount> param{};

  // The name up to its first zero byte, at most 32 characters, bytes as they are.
  std::string nameText() const;
  // The first 32 characters of `text`; the positions after its end become zero bytes.
  void setName(std::string_view text);

  // The record as the 32 words the instrument addresses (word w at byte 4 w), and back.
  std::array<std::int32_t, kWordsPerVoice> toWords() const;
  static VoiceRecord fromWords(std::span<const std::int32_t, kWordsPerVoice> words);

  friend bool operator==(const VoiceRecord&, const VoiceRecord&) = default;
};
static_assert(sizeof(VoiceRecord) == 128, "a voice record is the instrument's 128-byte slot");

// Byte address of parameter `index` (0..23) and the index of a parameter address.
constexpr std::int32_t parameterAddress(int index) {
  return kFirstParameterAddress + 4 * index;
}
constexpr int parameterIndex(std::int32_t address) {
  return (address - kFirstParameterAddress) / 4;
}

// The eight words (addresses 0, 4, ..., 28) that write `name` into the instrument: its first 32
// characters, lowest address in the low byte, zero bytes after its end. An empty name gives
// eight zero words, which clears the instrument's name.
std::array<std::int32_t, kNameWordCount> nameWords(std::string_view name);

// Appends name bytes read from the instrument to `name`, as the name is shown: a zero byte ends
// the name (the bytes after it are ignored), a byte from 1 to 31 is shown as "*". Returns true
// when the zero byte was met. The caller stops after 32 characters.
bool appendShownNameBytes(std::string& name, std::span<const std::uint8_t> bytes);

}  // namespace quelin
