// Tables as the program writes them: four blocks of 1024 values into one table, each answered
// with the instrument's checksum and committed with the check pair of the table and the block
// number (0..3); the table reads and the preview then show the new values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "sim/factory_tables.h"
#include "sim/instrument.h"
#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using testing::BlockWrite;
using testing::readStored;
using testing::readWholeTable;
using testing::writeBlock;
using Block = std::array<std::uint16_t, block::kValues>;

// Block `number` of a table, as the wire carries it: the 16-bit patterns of signed values.
Block blockOf(const std::vector<std::int16_t>& table, std::size_t number) {
  Block values{};
  std::transform(table.begin() + static_cast<std::ptrdiff_t>(number * block::kValues),
                 table.begin() + static_cast<std::ptrdiff_t>((number + 1) * block::kValues), values.begin(),
                 [](std::int16_t value) { return static_cast<std::uint16_t>(value); });
  return values;
}

// A falling ramp over the whole range, which no factory table is.
std::vector<std::int16_t> fallingRamp() {
  std::vector<std::int16_t> values(kTableValues);
  for (std::size_t k = 0; k < kTableValues; ++k) {
    values[k] = static_cast<std::int16_t>(4095 - 2 * static_cast<int>(k));
  }
  return values;
}

bool tablesAreFactoryFresh(const InstrumentState& state) {
  for (std::size_t t = 0; t < state.tables.count(); ++t) {
    const auto table = state.tables.table(t);
    if (!std::ranges::equal(table, factoryTable(t))) {
      return false;
    }
  }
  return true;
}

TEST(TableWrites, FourBlocksReplaceTheTableItsReadAndItsPreview) {
  Instrument instrument;
  const auto ramp = fallingRamp();
  for (std::size_t b = 0; b < 4; ++b) {
    const BlockWrite write = writeBlock(instrument, 7, static_cast<std::int32_t>(b), blockOf(ramp, b));
    EXPECT_EQ(write.blockAnswers, 1u) << "block " << b;
    EXPECT_TRUE(write.checksumAgrees) << "block " << b;
    EXPECT_EQ(write.commitAnswer, block::kWritten) << "block " << b;
  }
  EXPECT_EQ(readWholeTable(instrument, 7), ramp);
  // The preview outlines the ramp: each column of 32 values from its first (highest) to its
  // last (lowest).
  const auto preview = readStored(instrument, 7, cmd::kPreviewChunk).values;
  ASSERT_EQ(preview.size(), 256u);
  for (std::size_t column = 0; column < 128; ++column) {
    EXPECT_EQ(static_cast<std::int16_t>(preview[2 * column]), ramp[32 * column]) << column;
    EXPECT_EQ(static_cast<std::int16_t>(preview[2 * column + 1]), ramp[32 * column + 31]) << column;
  }
  EXPECT_EQ(readWholeTable(instrument, 6), factoryTable(6)) << "the neighbours keep theirs";
  EXPECT_EQ(readWholeTable(instrument, 8), factoryTable(8));
  EXPECT_EQ(instrument.state().blockWrites.blocksWritten, 4u);
}

// A block replaces its own quarter only, the extremes of the range included.
TEST(TableWrites, EachBlockLandsInItsQuarter) {
  for (std::size_t b = 0; b < 4; ++b) {
    Instrument instrument;
    Block values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
      values[k] = static_cast<std::uint16_t>(k % 2 == 0 ? -4096 : 4095);
    }
    ASSERT_EQ(writeBlock(instrument, 41, static_cast<std::int32_t>(b), values).commitAnswer, block::kWritten);
    const auto table = readWholeTable(instrument, 41);
    const auto factory = factoryTable(41);
    for (std::size_t k = 0; k < kTableValues; ++k) {
      const bool inBlock = k / block::kValues == b;
      const std::int16_t expected = inBlock ? (k % 2 == 0 ? -4096 : 4095) : factory[k];
      ASSERT_EQ(table[k], expected) << "block " << b << " value " << k;
    }
  }
}

TEST(TableWrites, CommitsOutsideTheTablesAreRefusedAndWriteNothing) {
  const Block values{};
  struct Case {
    const char* name;
    std::uint16_t tableCount;
    Frame commit;
  };
  const Case cases[] = {
      {"block 4 of a table", 42, cmd::cmdCommitBlock(block::checkPair(3, 4), 3, 4)},
      {"table 42", 42, cmd::cmdCommitBlock(block::checkPair(42, 0), 42, 0)},
      {"a table past the count the instrument reports", 10, cmd::cmdCommitBlock(block::checkPair(10, 0), 10, 0)},
      {"the check pair of another table", 42, cmd::cmdCommitBlock(block::checkPair(4, 0), 3, 0)},
      {"the check pair of another block", 42, cmd::cmdCommitBlock(block::checkPair(3, 1), 3, 0)},
      {"discarded", 42, cmd::cmdCommitBlock(0, 3, 0)},
  };
  for (const auto& c : cases) {
    Instrument instrument;
    instrument.state().tableCount = c.tableCount;
    testing::sendAll(instrument, testing::blockFrames(values));
    const auto reply = testing::askInstrument(instrument, c.commit);
    ASSERT_EQ(reply.size(), 1u) << c.name;
    EXPECT_EQ(reply[0].data1, block::kRefused) << c.name;
    EXPECT_TRUE(tablesAreFactoryFresh(instrument.state())) << c.name;
  }
}

}  // namespace
}  // namespace quelin::sim
