/*
 * Tests tableFileText, which renders a table and a creation time as file text. The text is
 * compared byte for byte with a golden file kept beside this source, and its shape is checked:
 * header lines, CRLF line ends and the ending of the last value. readTableText must read the text
 * back to the same values, with the header treated as comments.
 */
#include "tables/table_file_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tables/table_file_reader.h"

namespace quelin {
namespace {

// The table of golden.tb: a spread of values across the whole range, the limits and 0 at the
// start, -7 at the very end.
TableValues goldenValues() {
  TableValues values{};
  for (std::size_t k = 0; k < kTableSize; ++k) {
    // 2731 is odd and 8192 is a power of two, so (k * 2731 + 17) % 8192 scatters over 0..8191;
    // after subtracting 4096 every value lies in -4096..4095.
    values[k] = static_cast<std::int16_t>((k * 2731 + 17) % 8192) - 4096;
  }
  values[0] = -4096;
  values[1] = 4095;
  values[2] = 0;
  values[4095] = -7;
  return values;
}

// 6 March 2024, 9:05.
std::tm goldenTime() {
  std::tm created{};
  created.tm_mday = 6;
  created.tm_mon = 2;
  created.tm_year = 124;
  created.tm_hour = 9;
  created.tm_min = 5;
  return created;
}

std::string goldenFile() {
  // The golden file is found from this source's own path rather than the working folder. If it is
  // missing, the read is empty and the assert below reports it.
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "golden.tb", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(TableFileText, MatchesTheGoldenFileByteForByte) {
  const std::string golden = goldenFile();
  ASSERT_FALSE(golden.empty()) << "golden.tb not found beside the test";
  EXPECT_EQ(tableFileText(goldenValues(), goldenTime()), golden);
}

TEST(TableFileText, HeaderLastLineAndLineCount) {
  const std::string text = tableFileText(goldenValues(), goldenTime());
  EXPECT_TRUE(text.starts_with("; QuelinCenter - Table file\r\n; Created: 6.3.2024 09:05\r\n\r\n-4096, 4095, 0, "));
  EXPECT_TRUE(text.ends_with(", -7 \r\n")) << "the last value keeps its space, not its comma";
  std::size_t lineEnds = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    ++lineEnds;
  }
  // Three CRLF ends come from the two header lines and the blank line after them; the other 128
  // end the value lines.
  EXPECT_EQ(lineEnds, 3u + 128u);
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "no bare LF";
}

TEST(TableFileText, TwoDigitHourAndMinuteOnlyWhenBelowTen) {
  std::tm created = goldenTime();
  created.tm_mday = 31;
  created.tm_mon = 11;
  created.tm_hour = 23;
  created.tm_min = 59;
  EXPECT_NE(tableFileText(TableValues{}, created).find("\r\n; Created: 31.12.2024 23:59\r\n\r\n0, 0, "),
            std::string::npos);
}

TEST(TableFileText, ReadsBackToTheSameValuesWithTheHeaderAsComments) {
  const TableValues values = goldenValues();
  TableValues before{};
  before.fill(1);
  const TableText read = readTableText(tableFileText(values, goldenTime()), before);
  EXPECT_EQ(read.values, values);
  EXPECT_EQ(read.numbersStored, kTableSize) << "the date line's digits are part of its comment";
  EXPECT_FALSE(read.extraSymbols);
}

}  // namespace
}  // namespace quelin
