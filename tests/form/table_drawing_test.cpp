/*
 * Tests table drawing in three steps: tableRow maps a table value to one of 128 picture rows and
 * says whether it was clipped, drawTablePreview draws each column from a pair of preview values,
 * and drawTableRange draws one dot per table entry for a range of entries. Each picture starts
 * filled with the loading colour, so any pixel still in that colour shows a column that was not
 * redrawn. Clipped values are drawn in red, and the axis is a silver column at x 64.
 */
#include "form/pages/table_drawing.h"

#include <gtest/gtest.h>

namespace quelin {
namespace {

constexpr std::uint32_t kWhite = colors::kWhite.argb();
constexpr std::uint32_t kBlack = colors::kBlack.argb();
constexpr std::uint32_t kSilver = tablecolors::kAxis.argb();
constexpr std::uint32_t kRed = tablecolors::kClipped.argb();
constexpr std::uint32_t kLoading = tablecolors::kLoading.argb();

Canvas picture(Color fill = tablecolors::kLoading) {
  return Canvas(kTablePictureSize, kTablePictureSize, fill);
}

// The rows of column x that hold `colour`.
std::vector<int> rowsOf(const Canvas& canvas, int x, std::uint32_t colour) {
  std::vector<int> rows;
  for (int y = 0; y < canvas.height(); ++y) {
    if (canvas.pixel(x, y) == colour) {
      rows.push_back(y);
    }
  }
  return rows;
}

// Rows first to last, both included.
std::vector<int> rowRange(int first, int last) {
  std::vector<int> rows;
  for (int y = first; y <= last; ++y) {
    rows.push_back(y);
  }
  return rows;
}

TEST(TableRow, ValuesMapToRowsAndClipAtTheEdges) {
  struct Case {
    std::int32_t value;
    int row;
    bool clipped;
  };
  // row = 63 - value / 64 with truncation toward zero, clipped to 0..127: 64 gives 62, -4159 gives
  // 127 unclipped, and -4160 gives 128, clipped to 127.
  const Case cases[] = {
      {4095, 0, false}, {0, 63, false},  {-4096, 127, false}, {63, 63, false},    {-63, 63, false}, {64, 62, false},
      {-64, 64, false}, {4096, 0, true}, {-4159, 127, false}, {-4160, 127, true}, {32767, 0, true}, {-32768, 127, true},
  };
  for (const Case& c : cases) {
    const TableRow row = tableRow(c.value);
    EXPECT_EQ(row.row, c.row) << c.value;
    EXPECT_EQ(row.clipped, c.clipped) << c.value;
  }
}

TEST(TablePreviewDrawing, FlatTableIsOneBlackRowOverTheAxes) {
  Canvas canvas = picture();
  drawTablePreview(canvas, TablePreview{});
  for (int x = 0; x < kTablePictureSize; ++x) {
    EXPECT_EQ(canvas.pixel(x, 63), kBlack) << x;
  }
  // The axis fills column 64 except row 63, where the table line lies over it.
  std::vector<int> axis = rowRange(0, 127);
  axis.erase(axis.begin() + 63);
  EXPECT_EQ(rowsOf(canvas, 64, kSilver), axis);
  // Column 0 is white except its black row 63, and no loading pixel survives.
  EXPECT_EQ(rowsOf(canvas, 0, kWhite).size(), 127u);
  EXPECT_EQ(canvas.pixel(127, 127), kWhite);
  EXPECT_TRUE(rowsOf(canvas, 5, kLoading).empty());
}

TEST(TablePreviewDrawing, EachColumnIsALineFromTheFirstRowToAboveTheSecond) {
  struct Case {
    const char* name;
    int column;
    std::int32_t first;
    std::int32_t second;
    std::vector<int> drawn;
    std::uint32_t colour;
  };
  // A column is drawn from the first value's row toward the second value's row minus one, without
  // that end pixel. So rows 0 to 127 draw 0..125, 127 to 0 draw 127..0, rows 63 and 64 draw
  // nothing, and equal rows 53 and 53 draw one dot.
  const Case cases[] = {
      {"whole range", 5, 4095, -4096, rowRange(0, 125), kBlack},
      {"upward", 8, -4096, 4095, rowRange(0, 127), kBlack},
      {"one row apart draws nothing", 10, 0, -64, {}, kBlack},
      {"equal rows draw a dot", 12, 640, 640, {53}, kBlack},
      {"clipped above", 20, 8000, 0, rowRange(0, 61), kRed},
      {"clipped below", 100, 0, -9000, rowRange(63, 125), kRed},
  };
  for (const Case& c : cases) {
    TablePreview preview{};
    preview[static_cast<std::size_t>(2 * c.column)] = c.first;
    preview[static_cast<std::size_t>(2 * c.column + 1)] = c.second;
    Canvas canvas = picture();
    drawTablePreview(canvas, preview);
    EXPECT_EQ(rowsOf(canvas, c.column, c.colour), c.drawn) << c.name;
    // The other colour must not appear in the column, so a clipped line is entirely red.
    const std::uint32_t other = c.colour == kBlack ? kRed : kBlack;
    EXPECT_TRUE(rowsOf(canvas, c.column, other).empty()) << c.name;
  }
}

TEST(TableRangeDrawing, AllZeroTableIsOneBlackDotRowAcrossAllColumns) {
  Canvas canvas = picture();
  // 4096 entries across 128 columns make 32 entries per column.
  drawTableRange(canvas, TableValues{}, 0, static_cast<int>(kTableSize));
  for (int x = 0; x < kTablePictureSize; ++x) {
    EXPECT_EQ(canvas.pixel(x, 63), kBlack) << x;
    EXPECT_EQ(rowsOf(canvas, x, kBlack), std::vector<int>{63}) << x;
  }
  EXPECT_EQ(canvas.pixel(64, 0), kSilver);
  EXPECT_EQ(canvas.pixel(64, 127), kSilver);
  EXPECT_EQ(canvas.pixel(63, 0), kWhite);
}

TEST(TableRangeDrawing, EveryEntryIsADotInItsColumn) {
  TableValues values{};
  // Column 3 (entries 96 .. 127) climbs from -4096 by 256: 32 dots on rows 127, 123, ..., 3.
  for (int j = 0; j < 32; ++j) {
    values[static_cast<std::size_t>(96 + j)] = static_cast<std::int16_t>((j - 16) * 256);
  }
  // Entries 4094 and 4095 fall in column 127 and clip red to rows 0 and 127; its other entries,
  // all zero, give a black dot at 63.
  values[4095] = 30000;   // clipped to the top edge
  values[4094] = -30000;  // and to the bottom one
  Canvas canvas = picture();
  drawTableRange(canvas, values, 0, static_cast<int>(kTableSize));
  std::vector<int> climb;
  for (int j = 31; j >= 0; --j) {
    climb.push_back(127 - 4 * j);
  }
  EXPECT_EQ(rowsOf(canvas, 3, kBlack), climb);
  EXPECT_EQ(rowsOf(canvas, 127, kRed), (std::vector<int>{0, 127}));
  EXPECT_EQ(rowsOf(canvas, 127, kBlack), std::vector<int>{63});
}

TEST(TableRangeDrawing, OnlyTheColumnsOfTheRangeAreRedrawn) {
  struct Case {
    const char* name;
    int first;
    int count;
    int left;
    int right;  // columns left .. right - 1 are drawn
    bool middleAxis;
  };
  // Entries map to column entry / 32: 1024 gives column 32 and 2016 gives column 63. The axis at
  // column 64 is redrawn only when the range reaches it.
  const Case cases[] = {
      {"second quarter", 1024, 1024, 32, 64, false},
      {"from the middle", 2048, 32, 64, 65, true},
      {"up to the middle", 2016, 32, 63, 64, false},
  };
  for (const Case& c : cases) {
    Canvas canvas = picture();
    drawTableRange(canvas, TableValues{}, c.first, c.count);
    for (int x = 0; x < kTablePictureSize; ++x) {
      const bool drawn = x >= c.left && x < c.right;
      EXPECT_EQ(canvas.pixel(x, 63), drawn ? kBlack : kLoading) << c.name << " column " << x;
      EXPECT_EQ(canvas.pixel(x, 10), drawn ? (x == 64 && c.middleAxis ? kSilver : kWhite) : kLoading)
          << c.name << " column " << x;
    }
  }
}

}  // namespace
}  // namespace quelin
