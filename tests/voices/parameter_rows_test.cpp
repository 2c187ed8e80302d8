/*
 * Tests how descriptor tables turn a voice's words into list rows. It covers the row text (name,
 * tab, "= ", signed decimal), which parameters get a row for each algorithm, each row's address
 * and range, and the helpers that split, refresh and trim row text.
 */
#include "voices/parameter_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelin {
namespace {

// The rows a voice's list gets, built as the session builds them: every parameter in order.
std::vector<ParameterRow> listRows(std::int32_t param0, int tableCount) {
  // Parameter 0 picks the descriptor table, and every other parameter gets 100 plus its index, so
  // each row's value differs.
  const int table = voiceAlgorithmOf(param0);
  std::vector<ParameterRow> rows;
  for (int param = 0; param < kParameterCount; ++param) {
    if (auto row = parameterRow(table, param, param == 0 ? param0 : 100 + param, tableCount)) {
      rows.push_back(*row);
    }
  }
  return rows;
}

TEST(ParameterRows, RowTextIsNameTabEqualsValue) {
  EXPECT_EQ(parameterRowText(descriptorTables[2][5], 64), " P1\t= 64");
  EXPECT_EQ(parameterRowText(descriptorTables[1][10], -300), "Mod   A-Fall\t= -300");
  EXPECT_EQ(parameterRowText(descriptorTables[2][13], 5), "") << "a spacer is an empty row";
  EXPECT_EQ(parameterRowText(descriptorTables[1][13], 5), std::nullopt) << "an unnamed parameter has no row";
}

TEST(ParameterRows, ValueTextIsPlainSignedDecimal) {
  EXPECT_EQ(valueText(0), "0");
  EXPECT_EQ(valueText(-1), "-1");
  EXPECT_EQ(valueText(2147483647), "2147483647");
  EXPECT_EQ(valueText(-2147483647 - 1), "-2147483648");
}

TEST(ParameterRows, AlgorithmZeroOrUnknownListsOnlyAlgN) {
  // Zero and two values outside the known algorithms each list only the AlgN row, which still
  // shows the raw param0.
  for (const std::int32_t param0 : {0, 6, 255}) {
    const auto rows = listRows(param0, 42);
    ASSERT_EQ(rows.size(), 1u) << param0;
    EXPECT_EQ(rows[0].text, "AlgN\t= " + std::to_string(param0));
    EXPECT_EQ(rows[0].address, 32);
    EXPECT_EQ(rows[0].min, 0);
    EXPECT_EQ(rows[0].max, 15);
  }
}

TEST(ParameterRows, AlgorithmTwoListsSixteenRowsWithASpacerThatKeepsItsRange) {
  const auto rows = listRows(2, 42);
  ASSERT_EQ(rows.size(), 16u);
  const ParameterRow& spacer = rows[13];  // list row 14, parameter 13
  EXPECT_EQ(spacer.text, "");
  // Address 84 is 32 plus 4 times 13, the same four-byte step that puts parameter 23 at 124.
  EXPECT_EQ(spacer.address, 84);
  EXPECT_EQ(spacer.min, 1);
  EXPECT_EQ(spacer.max, 1024);
}

TEST(ParameterRows, TableNumberRowsRangeUpToTheLastTable) {
  // Row 2 of algorithm 1 holds a table number, ranging from -1 to tableCount - 1, so 42 tables
  // give 41 and a single table gives 0.
  EXPECT_EQ(listRows(1, 42)[2].min, -1);
  EXPECT_EQ(listRows(1, 42)[2].max, 41);
  EXPECT_EQ(listRows(1, 1)[2].max, 0);
  EXPECT_EQ(listRows(4, 42)[1].min, 0);
}

TEST(ParameterRows, SplitAtTheFirstEquals) {
  struct Case {
    std::string row;
    std::optional<std::string> name;
    std::string value;
  };
  // A row yields no name when it has no "=" or when "=" comes first. A value keeps its leading
  // blank and is cut to 12 characters.
  const Case cases[] = {
      {"AlgN\t= 1", "AlgN\t", " 1"},
      {" P1\t= 64", " P1\t", " 64"},
      {"Res. Km\t= -2147483648", "Res. Km\t", " -2147483648"},  // 12 characters: all of it
      {"x= 1234567890123", "x", " 12345678901"},                // cut at 12
      {"a=b=c", "a", "b=c"},
      {"", std::nullopt, ""},
      {"        - - -", std::nullopt, ""},
      {"=name", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const auto parts = splitRow(c.row);
    ASSERT_EQ(parts.has_value(), c.name.has_value()) << c.row;
    if (parts) {
      EXPECT_EQ(parts->name, *c.name);
      EXPECT_EQ(parts->value, c.value);
    }
  }
}

TEST(ParameterRows, RefreshKeepsTheNameAndTab) {
  EXPECT_EQ(refreshedRowText("  P2\t= 10", -5), "  P2\t= -5");
  // Only the text before the first "=" survives, so "=b= 1" is replaced as a whole by "= 2".
  EXPECT_EQ(refreshedRowText("a=b= 1", 2), "a= 2");
}

TEST(ParameterRows, TrimRemovesCodesUpTo32AtBothEnds) {
  EXPECT_EQ(trimmedBlanks(" \t P1\r\n"), "P1");
  EXPECT_EQ(trimmedBlanks("Res.  m\t"), "Res.  m");
  // 0x01 and 0x1f are at most 32 and are removed, while 0x7f is above 32 and stays.
  EXPECT_EQ(trimmedBlanks("\x01\x1f"
                          "A\x7f"),
            "A\x7f");
  EXPECT_EQ(trimmedBlanks("\xA0x\xE9"), "\xA0x\xE9") << "Windows-1252 bytes above 127 are kept";
  EXPECT_EQ(trimmedBlanks("   "), "");
}

}  // namespace
}  // namespace quelin
