// The waveform tables as the program reads them: cmdSetMode mode 5 with the table number, 16
// chunks of 256 values for a file, one 256-value preview for the table picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/factory_tables.h"
#include "sim/instrument.h"
#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using testing::readStored;

std::vector<std::int16_t> readWholeTable(Instrument& instrument, int table) {
  std::vector<std::int16_t> values;
  for (int chunk = 0; chunk < 16; ++chunk) {
    const auto read = readStored(instrument, table, chunk);
    EXPECT_EQ(read.values.size(), 256u) << "table " << table << " chunk " << chunk;
    EXPECT_TRUE(read.endCameLast && read.chunkEnds == 1) << "table " << table << " chunk " << chunk;
    values.insert(values.end(), read.values.begin(), read.values.end());
  }
  return values;
}

TEST(TableReads, ATableIs16ChunksOf13BitValues) {
  Instrument instrument;
  for (const int table : {0, 5, 41}) {
    const auto values = readWholeTable(instrument, table);
    ASSERT_EQ(values.size(), kTableValues);
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    EXPECT_GE(*lowest, -4096) << "table " << table;
    EXPECT_LE(*highest, 4095) << "table " << table;
    EXPECT_GT(*highest - *lowest, 4096) << "table " << table << " is a waveform, not a line";
    EXPECT_TRUE(readStored(instrument, table, 16).values.empty()) << "there is no chunk 16";
  }
  // Table 0 is one period of a sine.
  const auto sine = readWholeTable(instrument, 0);
  EXPECT_EQ(sine[0], 0);
  EXPECT_EQ(sine[1024], 4095);
  EXPECT_EQ(sine[3072], -4095);
  EXPECT_NE(readWholeTable(instrument, 1), sine);
}

TEST(TableReads, PreviewIsTheHighestAndLowestOfEach32Values) {
  Instrument instrument;
  for (const int table : {0, 3, 17}) {
    const auto values = readWholeTable(instrument, table);
    const auto preview = readStored(instrument, table, cmd::kPreviewChunk);
    ASSERT_EQ(preview.values.size(), 256u);
    EXPECT_TRUE(preview.endCameLast);
    for (std::size_t column = 0; column < 128; ++column) {
      const auto first = values.begin() + static_cast<std::ptrdiff_t>(32 * column);
      const auto [lowest, highest] = std::minmax_element(first, first + 32);
      EXPECT_EQ(static_cast<std::int16_t>(preview.values[2 * column]), *highest) << "table " << table << " " << column;
      EXPECT_EQ(static_cast<std::int16_t>(preview.values[2 * column + 1]), *lowest)
          << "table " << table << " " << column;
    }
  }
}

TEST(TableReads, OnlyTheTablesTheInstrumentReportsExist) {
  Instrument instrument;
  EXPECT_TRUE(readStored(instrument, 42, 0).values.empty());
  EXPECT_TRUE(readStored(instrument, 42, cmd::kPreviewChunk).values.empty());
  instrument.state().tableCount = 1;
  EXPECT_EQ(readStored(instrument, 0, 0).values.size(), 256u);
  EXPECT_TRUE(readStored(instrument, 1, 0).values.empty());
}

// Writing tables is not there yet: a whole block is answered, but its commit is refused.
TEST(TableReads, ATableCannotBeWrittenYet) {
  Instrument instrument;
  const std::array<std::uint16_t, block::kValues> values{};
  EXPECT_EQ(testing::sendAll(instrument, testing::blockFrames(values)).size(), 1u);
  const auto reply = testing::askInstrument(instrument, cmd::cmdCommitBlock(block::checkPair(3, 0), 3, 0));
  ASSERT_EQ(reply.size(), 1u);
  EXPECT_EQ(reply[0].data1, block::kRefused);
  EXPECT_EQ(readWholeTable(instrument, 3), factoryTable(3));
}

}  // namespace
}  // namespace quelin::sim
