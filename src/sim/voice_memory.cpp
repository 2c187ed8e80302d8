/*
 * Keeps each voice as a record of bytes with its words least significant byte first, and turns the
 * 16-slot memory into, and back from, the flat block of 16-bit values it travels as. Image word w
 * maps to slot w / 32 at byte (w mod 32) * 4, so both directions go through the slot's own word()
 * and setWord().
 */
#include "sim/voice_memory.h"

#include <algorithm>

namespace quelin::sim {

namespace {
constexpr unsigned kBitsPerByte = 8;
constexpr std::uint32_t kByteMask = 0xFF;
constexpr std::size_t kValuesPerWord = 2;
constexpr std::size_t kWordsPerSlot = StoredVoice::kBytes / StoredVoice::kWordBytes;
constexpr std::size_t kWords = VoiceMemory::kSlots * kWordsPerSlot;

// Example: image word 37 lies in slot 1, at byte 5 * 4 = 20.
std::size_t addressInSlot(std::size_t imageWord) {
  return (imageWord % kWordsPerSlot) * StoredVoice::kWordBytes;
}
}  // namespace

std::int32_t StoredVoice::word(std::size_t address) const {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kWordBytes; ++i) {
    const std::size_t at = address + i;
    // A read at byte 126 takes bytes 126 and 127 and zeros above them, so the word holds those two
    // bytes alone.
    const std::uint32_t byte = at < kBytes ? bytes_[at] : 0;
    value |= byte << (kBitsPerByte * i);
  }
  return static_cast<std::int32_t>(value);
}

bool StoredVoice::setWord(std::size_t address, std::int32_t value) {
  // This also turns away address 125, whose last byte would be 128; the highest address accepted
  // is 124.
  if (address > kBytes - kWordBytes) {
    return false;
  }
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < kWordBytes; ++i) {
    bytes_[address + i] = static_cast<std::uint8_t>((bits >> (kBitsPerByte * i)) & kByteMask);
  }
  return true;
}

std::string_view StoredVoice::name() const {
  const auto begin = bytes_.begin();
  // The search stops at the first zero within the name bytes; a full 32-character name has no zero
  // and comes back whole.
  const auto end = std::find(begin, begin + kNameBytes, std::uint8_t{0});
  return {reinterpret_cast<const char*>(bytes_.data()), static_cast<std::size_t>(end - begin)};
}

void StoredVoice::setName(std::string_view text) {
  std::fill_n(bytes_.begin(), kNameBytes, std::uint8_t{0});
  std::copy_n(text.begin(), std::min(text.size(), kNameBytes), bytes_.begin());
}

// The image word by word, so that each slot is read and written through its own record.
VoiceMemory::Values VoiceMemory::values() const {
  Values out{};
  for (std::size_t w = 0; w < kWords; ++w) {
    const std::int32_t word = slots[w / kWordsPerSlot].word(addressInSlot(w));
    out[kValuesPerWord * w] = lowHalf(word);
    out[kValuesPerWord * w + 1] = highHalf(word);
  }
  return out;
}

void VoiceMemory::setValues(std::span<const std::uint16_t, block::kValues> values) {
  for (std::size_t w = 0; w < kWords; ++w) {
    const std::int32_t word = wordFromHalves(values[kValuesPerWord * w], values[kValuesPerWord * w + 1]);
    slots[w / kWordsPerSlot].setWord(addressInSlot(w), word);
  }
}

void VoiceMemory::setStartup(std::int32_t voice, std::int32_t attack) {
  slots[kSettingsSlot].setWord(kStartupVoiceAddress, voice);
  slots[kSettingsSlot].setWord(kStartupAttackAddress, attack);
}

}  // namespace quelin::sim
