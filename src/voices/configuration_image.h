#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "voices/voice_record.h"

namespace quelin {

// The instrument's voice memory as one 2048-byte block: 16 slots in the VoiceRecord layout,
// slot n at byte 128 n. Slots 0..11 are the voices, 12..14 are reserved, 15 holds the
// instrument's settings (word 9 the startup voice, word 10 the startup attack level).
// It travels to and from the instrument as 1024 16-bit words in `tableBuffer`, each 32-bit word
// as its low half followed by its high half.

inline constexpr int kConfigurationSlots = 16;
inline constexpr int kConfigurationWords = kConfigurationSlots * kWordsPerVoice;  // 512
inline constexpr int kConfigurationTableWords = 2 * kConfigurationWords;          // 1024
inline constexpr int kVoiceSlots = 12;
inline constexpr int kSettingsSlot = 15;
inline constexpr int kStartupVoiceWord = 9;
inline constexpr int kStartupAttackWord = 10;

using ConfigurationTableWords = std::array<std::uint16_t, kConfigurationTableWords>;

struct ConfigurationImage {
  // Slot n, word w at index 32 n + w.
  std::array<std::int32_t, kConfigurationWords> words{};

  std::int32_t& word(int slot, int w) { return words[kWordsPerVoice * slot + w]; }
  std::int32_t word(int slot, int w) const { return words[kWordsPerVoice * slot + w]; }
  VoiceRecord slot(int n) const;
  void setSlot(int n, const VoiceRecord& record);

  // Word k of the image from `tableBuffer` entries 2k (low half) and 2k + 1 (high half).
  static ConfigurationImage fromTableWords(std::span<const std::uint16_t, kConfigurationTableWords> table);
  ConfigurationTableWords toTableWords() const;

  // What an image built from a configuration file holds besides the voices: words 8..31 of
  // slots 12..15 are -1, except the startup voice and attack in slot 15. The name areas of
  // slots 12..15 keep what they held.
  void setReservedAndSettings(std::int32_t startupVoice, std::int32_t startupAttack);

  friend bool operator==(const ConfigurationImage&, const ConfigurationImage&) = default;
};
static_assert(sizeof(ConfigurationImage) == 2048, "the configuration image is the instrument's 2048-byte block");

}  // namespace quelin
