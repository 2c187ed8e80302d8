/*
 * Converts between the configuration image and per-slot VoiceRecords, and between the image and
 * the 16-bit word table that carries it to and from the instrument. It also fills the reserved and
 * settings slots of an image built from a file.
 */
#include "voices/configuration_image.h"

#include <algorithm>

namespace quelin {

VoiceRecord ConfigurationImage::slot(int n) const {
  // Slot n's words start at index kWordsPerVoice * n, so slot 3 starts at index 96.
  return VoiceRecord::fromWords(
      std::span<const std::int32_t, kWordsPerVoice>(words.data() + kWordsPerVoice * n, kWordsPerVoice));
}

void ConfigurationImage::setSlot(int n, const VoiceRecord& record) {
  const auto slotWords = record.toWords();
  std::copy(slotWords.begin(), slotWords.end(), words.begin() + kWordsPerVoice * n);
}

ConfigurationImage ConfigurationImage::fromTableWords(std::span<const std::uint16_t, kConfigurationTableWords> table) {
  ConfigurationImage image;
  for (int k = 0; k < kConfigurationWords; ++k) {
    const std::uint32_t low = table[2 * k];
    const std::uint32_t high = table[2 * k + 1];
    // For example, low 0x0005 and high 0xFFFF give 0xFFFF0005, which reads as the int32 value
    // -65531.
    image.words[k] = static_cast<std::int32_t>((high << 16) | low);
  }
  return image;
}

ConfigurationTableWords ConfigurationImage::toTableWords() const {
  ConfigurationTableWords table{};
  for (int k = 0; k < kConfigurationWords; ++k) {
    const auto word = static_cast<std::uint32_t>(words[k]);
    table[2 * k] = static_cast<std::uint16_t>(word & 0xFFFF);
    table[2 * k + 1] = static_cast<std::uint16_t>(word >> 16);
  }
  return table;
}

void ConfigurationImage::setReservedAndSettings(std::int32_t startupVoice, std::int32_t startupAttack) {
  // Only the parameter words, from kNameWordCount on, are set to -1; the two settings writes after
  // the loop overwrite two of them in slot 15.
  for (int n = kVoiceSlots; n < kConfigurationSlots; ++n) {
    for (int w = kNameWordCount; w < kWordsPerVoice; ++w) {
      word(n, w) = -1;
    }
  }
  word(kSettingsSlot, kStartupVoiceWord) = startupVoice;
  word(kSettingsSlot, kStartupAttackWord) = startupAttack;
}

}  // namespace quelin
