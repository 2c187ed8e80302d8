#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "protocol/block_transfer.h"

namespace quelin::sim {

// One voice as the instrument keeps it: 128 bytes, a 32-byte name (zero-terminated when
// shorter) and 24 signed 32-bit parameters from byte 32 on, parameter 0 selecting the
// algorithm. Every word lies least significant byte first, so a name word holds four
// characters with the first in its low byte. The program addresses the record by byte.
class StoredVoice {
 public:
  static constexpr std::size_t kBytes = 128;
  static constexpr std::size_t kNameBytes = 32;
  static constexpr std::size_t kParameters = 24;
  static constexpr std::size_t kWordBytes = 4;

  static constexpr std::size_t addressOf(std::size_t parameter) { return kNameBytes + kWordBytes * parameter; }

  // The 32-bit word at a byte address; bytes past the record read as zero.
  std::int32_t word(std::size_t address) const;
  // Writes the word at a byte address; false, and nothing changes, when it does not lie wholly
  // inside the record.
  bool setWord(std::size_t address, std::int32_t value);

  std::int32_t parameter(std::size_t index) const { return word(addressOf(index)); }
  void setParameter(std::size_t index, std::int32_t value) { setWord(addressOf(index), value); }

  // Up to the first zero byte, at most 32 characters.
  std::string_view name() const;
  // The first 32 characters, zero bytes after a shorter text.
  void setName(std::string_view text);

  const std::array<std::uint8_t, kBytes>& bytes() const { return bytes_; }

  friend bool operator==(const StoredVoice&, const StoredVoice&) = default;

 private:
  std::array<std::uint8_t, kBytes> bytes_{};
};

// The instrument's voice memory, which it reads and writes as one block: 16 slots of 128 bytes
// (2048 bytes, the configuration image). Slots 0..11 are the voices, 12..14 are reserved and
// slot 15 keeps the instrument's settings in the voice layout: word 9 the voice, word 10 the
// attack level and word 11 the phase delay it starts with (-1 in the factory memory and in a
// configuration the program writes: the instrument then keeps its own).
struct VoiceMemory {
  static constexpr std::size_t kSlots = 16;
  static constexpr std::size_t kVoices = 12;
  static constexpr std::size_t kAttackLevels = 4;
  static constexpr std::size_t kSettingsSlot = 15;
  static constexpr std::size_t kStartupVoiceAddress = 9 * StoredVoice::kWordBytes;
  static constexpr std::size_t kStartupAttackAddress = 10 * StoredVoice::kWordBytes;
  static constexpr std::size_t kStartupPhaseDelayAddress = 11 * StoredVoice::kWordBytes;
  static constexpr std::size_t kPhaseDelays = 256;

  using Values = std::array<std::uint16_t, block::kValues>;
  static_assert(kSlots * StoredVoice::kBytes == sizeof(std::uint16_t) * block::kValues,
                "the image is exactly one block");

  std::array<StoredVoice, kSlots> slots{};

  // The image as it travels: 1024 16-bit values, each 32-bit word as its low half followed by
  // its high half.
  Values values() const;
  void setValues(std::span<const std::uint16_t, block::kValues> values);

  std::int32_t startupVoice() const { return slots[kSettingsSlot].word(kStartupVoiceAddress); }
  std::int32_t startupAttack() const { return slots[kSettingsSlot].word(kStartupAttackAddress); }
  std::int32_t startupPhaseDelay() const { return slots[kSettingsSlot].word(kStartupPhaseDelayAddress); }
  void setStartup(std::int32_t voice, std::int32_t attack);
  void setStartupPhaseDelay(std::int32_t delay) { slots[kSettingsSlot].setWord(kStartupPhaseDelayAddress, delay); }
};

}  // namespace quelin::sim
