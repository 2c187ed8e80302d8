/*
 * Converts a voice record between its name-and-parameter form and the 32 words the instrument
 * addresses, in both directions little-endian: byte 4w is the low byte of word w. nameWords reuses
 * setName and toWords, so a long name is cut to 32 bytes and zero-filled after its end.
 */
#include "voices/voice_record.h"

#include <algorithm>
#include <cstring>

namespace quelin {

namespace {

std::int32_t wordOfBytes(const char* bytes) {
  std::uint32_t word = 0;
  // Going from byte 3 down to byte 0 leaves byte 0 in the low bits: bytes 1, 2, 3, 4 give
  // 0x04030201.
  for (int i = 3; i >= 0; --i) {
    word = (word << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return static_cast<std::int32_t>(word);
}

void bytesOfWord(std::int32_t word, char* bytes) {
  // Shifting the unsigned value keeps the bytes defined for negative words: -1 gives four 0xFF
  // bytes.
  auto value = static_cast<std::uint32_t>(word);
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace

std::string VoiceRecord::nameText() const {
  const auto end = std::find(name.begin(), name.end(), '\0');
  return std::string(name.begin(), end);
}

void VoiceRecord::setName(std::string_view text) {
  // Clearing first leaves no bytes of an older, longer name after the new one.
  name.fill('\0');
  const std::size_t length = std::min<std::size_t>(text.size(), kVoiceNameLength);
  std::copy_n(text.begin(), length, name.begin());
}

std::array<std::int32_t, kWordsPerVoice> VoiceRecord::toWords() const {
  std::array<std::int32_t, kWordsPerVoice> words{};
  for (int w = 0; w < kNameWordCount; ++w) {
    words[w] = wordOfBytes(name.data() + 4 * w);
  }
  std::copy(param.begin(), param.end(), words.begin() + kNameWordCount);
  return words;
}

VoiceRecord VoiceRecord::fromWords(std::span<const std::int32_t, kWordsPerVoice> words) {
  VoiceRecord record;
  for (int w = 0; w < kNameWordCount; ++w) {
    bytesOfWord(words[w], record.name.data() + 4 * w);
  }
  std::copy(words.begin() + kNameWordCount, words.end(), record.param.begin());
  return record;
}

std::array<std::int32_t, kNameWordCount> nameWords(std::string_view name) {
  VoiceRecord record;
  record.setName(name);
  const auto words = record.toWords();
  std::array<std::int32_t, kNameWordCount> result{};
  std::copy_n(words.begin(), kNameWordCount, result.begin());
  return result;
}

bool appendShownNameBytes(std::string& name, std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) {
    if (byte == 0) {
      return true;
    }
    name += byte < 32 ? '*' : static_cast<char>(byte);
  }
  return false;
}

}  // namespace quelin
