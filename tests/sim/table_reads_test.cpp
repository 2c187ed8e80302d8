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
using testing::readWholeTable;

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

// Every factory table spans most of the 13-bit range; the distortion curves (every sixth, from
// table 5) rise from the bottom through 0 in the middle to the top, ever more steeply.
TEST(FactoryTables, AreWaveformsAndDistortionCurvesInThe13BitRange) {
  for (std::size_t t = 0; t < kFactoryTables; ++t) {
    const auto table = factoryTable(t);
    ASSERT_EQ(table.size(), kTableValues);
    const auto [lowest, highest] = std::minmax_element(table.begin(), table.end());
    EXPECT_GE(*lowest, kTableMin) << "table " << t;
    EXPECT_LE(*highest, kTableMax) << "table " << t;
    EXPECT_GT(*highest, 3000) << "table " << t;
    EXPECT_LT(*lowest, -3000) << "table " << t;
  }
  std::int16_t previousQuarter = 0;
  for (std::size_t t = 5; t < kFactoryTables; t += 6) {
    const auto curve = factoryTable(t);
    EXPECT_TRUE(std::is_sorted(curve.begin(), curve.end())) << "table " << t << " rises throughout";
    EXPECT_EQ(curve[0], -4095) << "table " << t;
    EXPECT_EQ(curve[2048], 0) << "table " << t;
    EXPECT_GT(curve[3072], previousQuarter) << "table " << t << " is driven harder than the one before";
    previousQuarter = curve[3072];
  }
  // The waveforms repeat: table 6 is two periods of a sine.
  EXPECT_EQ(factoryTable(6)[512], 4095);
  EXPECT_EQ(factoryTable(6)[2048 + 512], 4095);
}

}  // namespace
}  // namespace quelin::sim
