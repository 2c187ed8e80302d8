/*
 * Checks readTableText, which reads table-file text into a copy of a starting table and counts the
 * numbers it stores, against a list of cases and two edge tests. Each case gives the entries
 * expected from index 0 in order and the extra-symbols flag. The entry just after them must still
 * hold the starting value, so the reader may write nothing past what it counts.
 */
#include "tables/table_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelin {
namespace {

// Entries the text does not reach keep this value.
constexpr std::int16_t kBefore = 1111;

// One reader case: a label for the failure trace, the input text, the leading entries it must
// store, and the expected extra-symbols flag.
struct ReaderCase {
  const char* what;
  std::string text;
  std::vector<std::int16_t> stored;
  bool extraSymbols;
};

// The saturation cases pin both ends: 4096 is stored as 4095 and -4097 as -4096, and twenty-digit
// runs give the same limits.
const ReaderCase kReaderCases[] = {
    ReaderCase{"separators", "1 2,3\t4\r5\n6,  ,7", {1, 2, 3, 4, 5, 6, 7}, false},
    ReaderCase{"a letter inside a number is skipped and reported", "12a34,", {1234}, true},
    ReaderCase{"a byte above 127 is reported", "5\xE9,6", {5, 6}, true},
    ReaderCase{"a minus after a digit negates that number and the next", "5-3", {-5, -3}, false},
    ReaderCase{"a trailing minus negates the number it ends", "8-", {-8}, false},
    ReaderCase{"a minus stays pending across a space", "- 7", {-7}, false},
    ReaderCase{"a minus stays pending across a comma and a line end", "-,\r\n7", {-7}, false},
    ReaderCase{"two minus signs still negate once", "--9", {-9}, false},
    ReaderCase{"a minus with no number after it stores nothing", "4,-", {4}, false},
    ReaderCase{"values are cut to -4096 .. 4095", "4095,4096,-4096,-4097", {4095, 4095, -4096, -4096}, false},
    ReaderCase{"99999 and -99999", "99999 -99999", {4095, -4096}, false},
    ReaderCase{
        "digit runs past nine digits saturate", "12345678901234567890,-98765432109876543210", {4095, -4096}, false},
    ReaderCase{"the last number needs no separator (the virtual final comma)", "1,42", {1, 42}, false},
    ReaderCase{"a number before a comment is stored at the comment's line end", "10/20\r\n30", {10, 30}, false},
    ReaderCase{"a comment at the end of the file ends at the virtual comma", "10/20", {10}, false},
    ReaderCase{"a semicolon comment, letters in it not reported", "1;2 abc\n3", {1, 3}, false},
    ReaderCase{"a CR alone ends a comment", "; x\r-2", {-2}, false},
    ReaderCase{"leading zeros", "007,-0", {7, 0}, false},
    ReaderCase{"nothing to store", "; only a comment", {}, false},
};

TEST(TableReader, StoresTheNumbersAndFlagsExtraSymbols) {
  for (const ReaderCase& c : kReaderCases) {
    SCOPED_TRACE(c.what);
    TableValues before{};
    before.fill(kBefore);
    const TableText read = readTableText(c.text, before);
    ASSERT_EQ(read.numbersStored, c.stored.size());
    for (std::size_t k = 0; k < c.stored.size(); ++k) {
      EXPECT_EQ(read.values[k], c.stored[k]) << "entry " << k;
    }
    // Every case stores fewer than kTableSize entries, so this index is in range.
    EXPECT_EQ(read.values[c.stored.size()], kBefore) << "the next entry keeps its value";
    EXPECT_EQ(read.extraSymbols, c.extraSymbols);
  }
}

TEST(TableReader, NumbersAfterThe4096thAreIgnored) {
  std::string text;
  // This writes 4100 numbers, four more than the table holds, and k % 4000 keeps each one below
  // the clamp. Entry 4095 gets 4095 % 4000 = 95, while a later number would have put 96 or more
  // there.
  for (int k = 0; k < 4100; ++k) {
    text += std::to_string(k % 4000) + ", ";
  }
  const TableText read = readTableText(text, TableValues{});
  EXPECT_EQ(read.numbersStored, kTableSize);
  EXPECT_EQ(read.values[4095], 95);
  EXPECT_FALSE(read.extraSymbols);
}

TEST(TableReader, WarningTextHasItsSpacing) {
  EXPECT_EQ(kExtraSymbolsText, " Incorrect input file.\r\n  Extra symbols are ignored.");
}

}  // namespace
}  // namespace quelin
