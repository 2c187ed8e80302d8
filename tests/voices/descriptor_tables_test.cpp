/*
 * Tests descriptorTables, the per-algorithm lists of parameter names and ranges, and the lookups
 * built on them. kNamedRows lists every named row with its character count, so leading and inner
 * spaces are checked too. Every row not listed must be empty with a 0..0 range. Further tests
 * cover spacer rows, how the voice list and the configuration file pick a table from Param0,
 * out-of-range lookups, and the sentinel maximum on table-number rows.
 */
#include "voices/descriptor_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelin {
namespace {

// Marks the maximum of table-number rows, which rowMaximum turns into the last table number.
constexpr std::int32_t S = tableCountSentinel;

// One expected named row: table and parameter index, exact name, its character count, and its
// range.
struct ExpectedRow {
  int table;
  int param;
  std::string name;
  std::size_t chars;
  std::int32_t min;
  std::int32_t max;
};

// Every named row of the six tables, with its length as a separate check of the spaces.
const std::vector<ExpectedRow> kNamedRows = {
    {0, 0, "AlgN", 4, 0, 15},

    {1, 0, "AlgN", 4, 0, 15},
    {1, 1, "DFactor", 7, 0, 256},
    {1, 2, "TableN", 6, -1, S},
    {1, 3, "Table Yo", 8, -8192, 8191},
    {1, 4, "Table Yd", 8, -8192, 8191},
    {1, 5, "N1  Q", 5, 1, 100},
    {1, 6, "N1  Yo", 6, -8192, 8191},
    {1, 7, "N1  Yd", 6, -8192, 8191},
    {1, 8, "N1f  *K/4", 9, 1, 16},
    {1, 9, "N1f  +F/256", 11, -4096, 4095},
    {1, 10, "Mod   A-Fall", 12, 0, 4095},
    {1, 11, "Mod   *K/256", 12, 0, 1024},
    {1, 12, "Mod   +F/256", 12, 0, 8192},

    {2, 0, "AlgN", 4, 0, 15},
    {2, 1, "TableN0", 7, -1, S},
    {2, 2, "TableN1", 7, -1, S},
    {2, 3, "TableN2", 7, -1, S},
    {2, 4, "TableN3", 7, -1, S},
    {2, 5, " P1", 3, 0, 127},
    {2, 6, "  P2", 4, 0, 127},
    {2, 7, "   P3", 5, 0, 127},
    {2, 8, "    P4 (out)", 12, 0, 127},
    {2, 9, "Table Yo", 8, -8192, 8191},
    {2, 10, "Table Yd", 8, -8192, 8191},
    {2, 11, "Resonator", 9, 0, 4096},
    {2, 12, "Res.  m", 7, 1, 1024},
    {2, 13, "- - -", 5, 1, 1024},
    {2, 14, "Res. Km", 7, -4096, 4095},
    {2, 15, "Res. Kn", 7, -4096, 4095},

    {3, 0, "AlgN", 4, 0, 15},
    {3, 1, "DFactor", 7, 0, 256},
    {3, 2, "TableN", 6, -1, S},
    {3, 3, "v0  Yo", 6, -8192, 8191},
    {3, 4, "v0  Yd", 6, -8192, 8191},
    {3, 5, "v1  Yo", 6, -8192, 8191},
    {3, 6, "v1  Yd", 6, -8192, 8191},
    {3, 7, "v1f  *K/4", 9, 1, 16},
    {3, 8, "v1f  +F/256", 11, -8192, 8191},
    {3, 9, "v2  Yo", 6, -8192, 8191},
    {3, 10, "v2  Yd", 6, -8192, 8191},
    {3, 11, "v2f  *K/4", 9, 1, 16},
    {3, 12, "v2f  +F/256", 11, -8192, 8191},

    {4, 0, "AlgN", 4, 0, 15},
    {4, 1, "TableN0", 7, 0, S},
    {4, 2, "TableN1", 7, 0, S},
    {4, 3, "TableN2", 7, 0, S},
    {4, 4, "TableN3", 7, 0, S},
    {4, 5, " P1", 3, 0, 127},
    {4, 6, "  P2", 4, 0, 127},
    {4, 7, "   P3", 5, 0, 127},
    {4, 8, "- - -", 5, 0, 127},
    {4, 9, "Table Yo", 8, -8192, 8191},
    {4, 10, "Table Yd", 8, -8192, 8191},
    {4, 11, "Resonator", 9, 0, 4096},
    {4, 12, "Res.  m", 7, 1, 1024},
    {4, 13, "- - -", 5, 1, 1024},
    {4, 14, "Res. Km", 7, -4096, 4095},
    {4, 15, "Res. Kn", 7, -4096, 4095},

    {5, 0, "AlgN", 4, 0, 15},
    {5, 1, "TableN0", 7, -1, S},
    {5, 2, "TableN1", 7, -1, S},
    {5, 3, "- - -", 5, 0, 12},
    {5, 4, "- - -", 5, 0, 12},
    {5, 5, "Step.Interval", 13, -2, 12},
    {5, 6, "Step.Origin", 11, 0, 12},
    {5, 7, "Step.A-Fall", 11, 0, 4096},
    {5, 8, "- - -", 5, 0, 12},
    {5, 9, "Table Yo", 8, -8192, 8191},
    {5, 10, "Table Yd", 8, -8192, 8191},
    {5, 11, "Resonator", 9, 0, 4096},
    {5, 12, "Res.  m", 7, 1, 1024},
    {5, 13, "- - -", 5, 1, 1024},
    {5, 14, "Res. Km", 7, -4096, 4095},
    {5, 15, "Res. Kn", 7, -4096, 4095},
};

TEST(DescriptorTables, NamedRowsAreByteForByteWithTheirRanges) {
  for (const ExpectedRow& row : kNamedRows) {
    SCOPED_TRACE("table " + std::to_string(row.table) + " param " + std::to_string(row.param));
    const ParameterDescriptor& descriptor = descriptorTables[row.table][row.param];
    EXPECT_EQ(descriptor.name, row.name);
    EXPECT_EQ(descriptor.name.size(), row.chars);
    EXPECT_LT(descriptor.name.size(), 16u) << "a name fits the 16-byte field with its zero";
    EXPECT_EQ(descriptor.min, row.min);
    EXPECT_EQ(descriptor.max, row.max);
  }
}

TEST(DescriptorTables, EveryOtherRowIsEmptyWithZeroRange) {
  // A row counts as listed when any entry of kNamedRows has its table and parameter.
  for (int table = 0; table < kDescriptorTableCount; ++table) {
    for (int param = 0; param < kParameterCount; ++param) {
      bool listed = false;
      for (const ExpectedRow& row : kNamedRows) {
        listed = listed || (row.table == table && row.param == param);
      }
      if (listed) {
        continue;
      }
      const ParameterDescriptor& descriptor = descriptorTables[table][param];
      EXPECT_TRUE(descriptor.name.empty()) << table << "/" << param;
      EXPECT_EQ(descriptor.min, 0);
      EXPECT_EQ(descriptor.max, 0);
    }
  }
}

TEST(DescriptorTables, SpacersAreTheNamesStartingWithADash) {
  // Row 2/13 is named "- - -", a spacer that is still shown. Row 2/5 starts with a space, not a
  // dash, so it is no spacer. Row 0/1 is empty and so is not shown.
  EXPECT_TRUE(descriptorTables[2][13].spacer());
  EXPECT_TRUE(descriptorTables[2][13].shown());
  EXPECT_FALSE(descriptorTables[2][5].spacer());  // " P1"
  EXPECT_FALSE(descriptorTables[0][1].spacer());
  EXPECT_FALSE(descriptorTables[0][1].shown());
}

TEST(DescriptorTables, TableChoiceForTheListAndForTheConfigurationFile) {
  struct Case {
    std::int32_t param0;
    int list;
    int file;
  };
  // The list uses the low byte, and 6, 7 and 255 fall back to 0. The file uses the low 16 bits, so
  // 258 gives 0x102, which also falls back to 0. 0x10002 has low bits 2 for both, and -1 gives 0
  // for both.
  const Case cases[] = {
      {0, 0, 0},       {1, 1, 1}, {5, 5, 5}, {6, 0, 0}, {255, 0, 0}, {0x0107, 0, 0},  // low byte 7
      {258, 2, 0},      // 0x0102: the list sees 2, the file 0x102
      {0x10002, 2, 2},  // the high half is ignored by both
      {-1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(voiceAlgorithmOf(c.param0), c.list) << c.param0;
    EXPECT_EQ(configurationTableOf(c.param0), c.file) << c.param0;
  }
  // For 0..255 the low byte and the low 16 bits are the same number, so both choices must agree.
  for (std::int32_t value = 0; value <= 255; ++value) {
    EXPECT_EQ(voiceAlgorithmOf(value), configurationTableOf(value)) << value;
  }
}

TEST(DescriptorTables, LookupFallsBackToTableZeroAndToAnEmptyRow) {
  // An in-range lookup returns that table's own row, compared by address. Tables 6 and -1 fall
  // back to table 0's rows, and parameters 24 and -1 give a row that is not shown.
  EXPECT_EQ(&parameterDescriptor(3, 7), &descriptorTables[3][7]);
  EXPECT_EQ(&parameterDescriptor(6, 0), &descriptorTables[0][0]);
  EXPECT_EQ(&parameterDescriptor(-1, 1), &descriptorTables[0][1]);
  EXPECT_FALSE(parameterDescriptor(1, 24).shown());
  EXPECT_FALSE(parameterDescriptor(1, -1).shown());
}

TEST(DescriptorTables, SentinelMaximumBecomesTheLastTableNumber) {
  const ParameterDescriptor& tableN = descriptorTables[1][2];
  // With 42 tables the last table number is 41, and with one table it is 0. A row with a plain
  // maximum, here 256, keeps it whatever the count.
  EXPECT_EQ(rowMaximum(tableN, 42), 41);
  EXPECT_EQ(rowMaximum(tableN, 1), 0);
  EXPECT_EQ(rowMaximum(descriptorTables[1][1], 42), 256);
}

}  // namespace
}  // namespace quelin
