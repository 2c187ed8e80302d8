/*
 * Tests how a voice packs into 32 words of 32 bits: eight name words, four bytes each with the
 * lowest address in the low byte, then parameter words at byte addresses 32 to 124. It also tests
 * the 16-slot configuration image that exchanges words as 16-bit halves, and the wrapping voice
 * and attack steps.
 */
#include "voices/voice_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "voices/configuration_image.h"
#include "voices/voice_numbering.h"

namespace quelin {
namespace {

TEST(VoiceRecord, ParameterAddressesRunFrom32To124) {
  EXPECT_EQ(parameterAddress(0), 32);
  // With four bytes per word, 32 + 4 × 23 = 124, and (84 − 32) / 4 = 13.
  EXPECT_EQ(parameterAddress(23), 124);
  EXPECT_EQ(parameterIndex(84), 13);
}

TEST(VoiceRecord, NameWordsPutTheLowestAddressInTheLowByte) {
  const auto words = nameWords("Strings");
  EXPECT_EQ(static_cast<std::uint32_t>(words[0]), 0x69727453u);  // "Stri"
  EXPECT_EQ(static_cast<std::uint32_t>(words[1]), 0x0073676Eu);  // "ngs", zero
  for (int w = 2; w < kNameWordCount; ++w) {
    EXPECT_EQ(words[w], 0);
  }
  EXPECT_EQ(nameWords(""), (std::array<std::int32_t, kNameWordCount>{}));
}

TEST(VoiceRecord, NameIsCutAt32AndAWholeNameHasNoZero) {
  const std::string name32(32, 'x');
  VoiceRecord record;
  record.setName(name32 + "overflow");
  // 32 bytes exactly fill eight words of four, so the cut falls where the name area ends.
  EXPECT_EQ(record.nameText(), name32);
  const VoiceRecord back = VoiceRecord::fromWords(record.toWords());
  EXPECT_EQ(back.nameText(), name32);
}

TEST(VoiceRecord, WordsRoundTripWithHighBytesAndNegativeParameters) {
  VoiceRecord record;
  record.setName("\xC9t\xE9");
  record.param[0] = 2;
  record.param[23] = -2147483647 - 1;
  const auto words = record.toWords();
  EXPECT_EQ(static_cast<std::uint32_t>(words[0]), 0x00E974C9u);
  // Word 8 is the first parameter word after the eight name words, and word 31 is the last.
  EXPECT_EQ(words[8], 2);
  EXPECT_EQ(words[31], -2147483647 - 1);
  EXPECT_EQ(VoiceRecord::fromWords(words), record);
}

TEST(VoiceRecord, ShownNameStopsAtZeroAndStarsControlBytes) {
  std::string name;
  const std::vector<std::uint8_t> first = {'A', 0x07, 'b', 'c', 'd', 'e', 'f', 'g'};
  // This chunk has no zero byte, so false asks for more. The true below means the zero ended the
  // name and "i" and "j" were dropped.
  EXPECT_FALSE(appendShownNameBytes(name, first));
  const std::vector<std::uint8_t> second = {'h', 0, 'i', 'j'};
  EXPECT_TRUE(appendShownNameBytes(name, second));
  EXPECT_EQ(name, "A*bcdefgh");
}

TEST(ConfigurationImage, TableWordsCarryEachWordLowHalfFirst) {
  ConfigurationImage image;
  image.word(0, 8) = 0x12345678;
  image.word(15, 31) = -2;
  const ConfigurationTableWords table = image.toTableWords();
  // Slot s, word w sits at table entries 2·(32s + w) and the one after it, so slot 0 word 8 lands
  // at 16 and 17.
  EXPECT_EQ(table[16], 0x5678);
  EXPECT_EQ(table[17], 0x1234);
  EXPECT_EQ(table[1022], 0xFFFE);
  EXPECT_EQ(table[1023], 0xFFFF);
  EXPECT_EQ(ConfigurationImage::fromTableWords(table), image);
}

TEST(ConfigurationImage, SlotsAreVoiceRecordsAt128ByteSteps) {
  ConfigurationImage image;
  VoiceRecord voice;
  voice.setName("Choir");
  voice.param[1] = 3;
  image.setSlot(11, voice);
  EXPECT_EQ(image.slot(11), voice);
  // Word 9 of slot 11 is parameter 1, at index 32 × 11 + 9 = 361.
  EXPECT_EQ(image.words[32 * 11 + 9], 3);
  EXPECT_EQ(image.slot(10), VoiceRecord{});
}

TEST(ConfigurationImage, ReservedSlotsAreFilledAndSettingsSet) {
  ConfigurationImage image;
  image.word(13, 0) = 0x41;  // a name area keeps its bytes
  image.setReservedAndSettings(20, 3);
  for (int slot = 12; slot < 16; ++slot) {
    for (int w = 8; w < 32; ++w) {
      // Words 9 and 10 of slot 15 hold the two settings instead of the -1 fill.
      if (slot == 15 && (w == 9 || w == 10)) {
        continue;
      }
      EXPECT_EQ(image.word(slot, w), -1) << slot << "/" << w;
    }
  }
  EXPECT_EQ(image.word(15, 9), 20);
  EXPECT_EQ(image.word(15, 10), 3);
  EXPECT_EQ(image.word(13, 0), 0x41);
  EXPECT_EQ(image.word(11, 8), 0) << "voice slots are not touched";
}

TEST(VoiceNumbering, StepsWrapAtBothEnds) {
  EXPECT_EQ(nextVoice(11), 0);
  EXPECT_EQ(nextVoice(4), 5);
  EXPECT_EQ(previousVoice(0), 11);
  // The four attack values, 0 to 3, wrap the same way as the twelve voices.
  EXPECT_EQ(nextAttack(3), 0);
  EXPECT_EQ(previousAttack(0), 3);
  EXPECT_EQ(previousAttack(2), 1);
  EXPECT_EQ(kAttackCaptions[1], "1  (Low)");
}

}  // namespace
}  // namespace quelin
