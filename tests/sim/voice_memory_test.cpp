/*
 * Tests how voices are laid out as bytes and how the voice memory image travels as 16-bit values.
 * It also checks that the factory voices fit the program's parameter ranges. A StoredVoice is a
 * 128-byte record: a 32-byte name, then 24 signed 32-bit parameters stored low byte first. A
 * VoiceMemory is 16 such slots, sent as 1024 halves, low half before high half. The factory checks
 * go slot by slot, looking up each parameter's range by the algorithm held in parameter 0.
 */
#include "sim/voice_memory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sim/factory_voices.h"

namespace quelin::sim {
namespace {

// Parameter i lies at byte 32 + 4i. Parameter 0 is therefore at byte 32 and parameter 23 at byte
// 124, the last whole word.
TEST(StoredVoice, WordsLieLowByteFirstAndNameCharactersInAddressOrder) {
  StoredVoice voice;
  voice.setName("Abcd");
  voice.setParameter(0, 2);
  voice.setParameter(23, -2);
  EXPECT_EQ(static_cast<std::uint32_t>(voice.word(0)), 0x64636241u);  // 'A' in the low byte
  EXPECT_EQ(voice.word(4), 0);
  EXPECT_EQ(voice.bytes()[32], 2);
  EXPECT_EQ(voice.word(32), 2);
  EXPECT_EQ(voice.word(124), -2);
  EXPECT_EQ(voice.parameter(23), -2);
}

// Parameter 23 = -1 fills bytes 124..127 with 0xFF, which makes partial reads visible. At 126 only
// two bytes remain, so the read gives 0x0000FFFF; at 127, one byte gives 0xFF; at 128 and beyond,
// 0. setWord refuses every address whose word would pass byte 127, and the record stays unchanged.
TEST(StoredVoice, WordsPastTheRecordReadZeroAndAreNotWritten) {
  StoredVoice voice;
  voice.setParameter(23, -1);
  const StoredVoice before = voice;
  struct Case {
    std::size_t address;
    std::int32_t read;
  };
  for (const Case c : {Case{126, 0x0000FFFF}, Case{127, 0x000000FF}, Case{128, 0}, Case{0xFFFF, 0}}) {
    EXPECT_EQ(voice.word(c.address), c.read) << c.address;
    EXPECT_FALSE(voice.setWord(c.address, 7)) << c.address;
  }
  EXPECT_EQ(voice, before);
  EXPECT_TRUE(voice.setWord(124, 7));
}

// A 40-character name keeps only its first 32 characters, with no zero byte, and word 32 stays 0.
// A shorter name clears the bytes left over from the longer one, so word 28 reads 0.
TEST(StoredVoice, NameStopsAtItsZeroOrAfter32Characters) {
  StoredVoice voice;
  voice.setName("0123456789012345678901234567890123456789");
  EXPECT_EQ(voice.name(), "01234567890123456789012345678901");
  EXPECT_EQ(voice.word(32), 0);  // the name does not spill into parameter 0
  voice.setName("Short");
  EXPECT_EQ(voice.name(), "Short");
  EXPECT_EQ(voice.word(28), 0);  // the rest of the old name is cleared
}

// Slot n, word w of the image travels as values 2(32n + w) (low half) and 2(32n + w) + 1.
TEST(VoiceMemory, ImageTravelsAsLowThenHighHalvesSlotAfterSlot) {
  VoiceMemory memory;
  memory.slots[0].setName("Ab");
  memory.slots[3].setParameter(1, 0x12345678);
  memory.slots[15].setParameter(23, -2);
  // values[0] is 0x6241, 'A' then 'b'. Slot 3's parameter 1 is 32-bit word 9, so it lands at
  // values 210 and 211. Slot 15's parameter 23 is the image's last word, at values 1022 and 1023.
  // setValues reads the same layout back, so the copy's slots match.
  const auto values = memory.values();
  EXPECT_EQ(values[0], 0x6241);
  const std::size_t word = 32 * 3 + 9;
  EXPECT_EQ(values[2 * word], 0x5678);
  EXPECT_EQ(values[2 * word + 1], 0x1234);
  EXPECT_EQ(values[1022], 0xFFFE);
  EXPECT_EQ(values[1023], 0xFFFF);

  VoiceMemory copy;
  copy.setValues(values);
  EXPECT_EQ(copy.slots, memory.slots);
}

// The ranges of the program's descriptor tables, by algorithm: a factory voice must show in the
// program's list with every value inside its slider's range. Unlisted parameters are 0..0.
struct Range {
  std::int32_t min, max;
};
// Table-number ranges run from -1 to kTables - 1.
constexpr std::int32_t kTables = 42;
constexpr Range kTableNumber{-1, kTables - 1};
constexpr Range kLevel{-8192, 8191};
constexpr Range kAlgorithm{0, 15};
// Indexed by algorithm, then by parameter. Entry 0 is always kAlgorithm, since parameter 0 holds
// the algorithm.
const std::vector<std::vector<Range>> kRanges{
    {kAlgorithm},
    {kAlgorithm,
     {0, 256},
     kTableNumber,
     kLevel,
     kLevel,
     {1, 100},
     kLevel,
     kLevel,
     {1, 16},
     {-4096, 4095},
     {0, 4095},
     {0, 1024},
     {0, 8192}},
    {kAlgorithm,
     kTableNumber,
     kTableNumber,
     kTableNumber,
     kTableNumber,
     {0, 127},
     {0, 127},
     {0, 127},
     {0, 127},
     kLevel,
     kLevel,
     {0, 4096},
     {1, 1024},
     {1, 1024},
     {-4096, 4095},
     {-4096, 4095}},
    {kAlgorithm,
     {0, 256},
     kTableNumber,
     kLevel,
     kLevel,
     kLevel,
     kLevel,
     {1, 16},
     kLevel,
     kLevel,
     kLevel,
     {1, 16},
     kLevel},
    {kAlgorithm,
     {0, 41},
     {0, 41},
     {0, 41},
     {0, 41},
     {0, 127},
     {0, 127},
     {0, 127},
     {0, 127},
     kLevel,
     kLevel,
     {0, 4096},
     {1, 1024},
     {1, 1024},
     {-4096, 4095},
     {-4096, 4095}},
    {kAlgorithm,
     kTableNumber,
     kTableNumber,
     {0, 12},
     {0, 12},
     {-2, 12},
     {0, 12},
     {0, 4096},
     {0, 12},
     kLevel,
     kLevel,
     {0, 4096},
     {1, 1024},
     {1, 1024},
     {-4096, 4095},
     {-4096, 4095}},
};

// A voice whose algorithm lies outside 0..5 stops the test before it indexes kRanges. Parameters
// past an algorithm's list must be exactly 0; for example, an algorithm-0 voice must have
// parameters 1..23 all at 0. The set of algorithms must reach six, so each of algorithms 0..5 has
// at least one voice.
TEST(FactoryVoices, EveryParameterLiesInTheRangeOfItsAlgorithm) {
  const VoiceMemory memory = factoryVoiceMemory();
  std::set<std::int32_t> algorithms;
  for (std::size_t v = 0; v < VoiceMemory::kVoices; ++v) {
    const StoredVoice& voice = memory.slots[v];
    const std::int32_t algorithm = voice.parameter(0);
    ASSERT_GE(algorithm, 0) << "voice " << v;
    ASSERT_LT(algorithm, 6) << "voice " << v;
    algorithms.insert(algorithm);
    const auto& ranges = kRanges[static_cast<std::size_t>(algorithm)];
    for (std::size_t i = 0; i < StoredVoice::kParameters; ++i) {
      const Range range = i < ranges.size() ? ranges[i] : Range{0, 0};
      EXPECT_GE(voice.parameter(i), range.min) << "voice " << v << " parameter " << i;
      EXPECT_LE(voice.parameter(i), range.max) << "voice " << v << " parameter " << i;
    }
  }
  EXPECT_EQ(algorithms.size(), 6u) << "every algorithm has a factory voice";
}

// The names must be non-empty and all different, and at least one must fill all kNameBytes with no
// zero byte.
TEST(FactoryVoices, HaveDistinctNamesIncludingAFull32ByteOne) {
  const VoiceMemory memory = factoryVoiceMemory();
  std::set<std::string> names;
  bool full = false;
  for (std::size_t v = 0; v < VoiceMemory::kVoices; ++v) {
    const auto name = memory.slots[v].name();
    EXPECT_FALSE(name.empty()) << "voice " << v;
    names.insert(std::string(name));
    full = full || name.size() == StoredVoice::kNameBytes;
  }
  EXPECT_EQ(names.size(), VoiceMemory::kVoices);
  EXPECT_TRUE(full);
}

// Every slot from 12 up has an empty name and -1 in each parameter. The only exception is the
// settings slot's parameters 1 and 2, which are skipped. The settings then start voice 0 at attack
// level 1.
TEST(FactoryVoices, ReservedSlotsAreMinusOneAndTheSettingsStartVoice0AtAttack1) {
  const VoiceMemory memory = factoryVoiceMemory();
  for (std::size_t slot = 12; slot < VoiceMemory::kSlots; ++slot) {
    EXPECT_TRUE(memory.slots[slot].name().empty()) << "slot " << slot;
    for (std::size_t i = 0; i < StoredVoice::kParameters; ++i) {
      if (slot == VoiceMemory::kSettingsSlot && (i == 1 || i == 2)) {
        continue;  // words 9 and 10
      }
      // The name takes up 32-bit words 0..7, so parameter i is word 8 + i.
      EXPECT_EQ(memory.slots[slot].parameter(i), -1) << "slot " << slot << " word " << 8 + i;
    }
  }
  EXPECT_EQ(memory.startupVoice(), 0);
  EXPECT_EQ(memory.startupAttack(), 1);
}

}  // namespace
}  // namespace quelin::sim
