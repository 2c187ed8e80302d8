/*
 * Places table values on the 128 x 128 table picture. tableRow turns a value into a row, clamped
 * to the picture and flagged when clamped. drawTablePreview repaints the whole picture from the
 * instrument's preview pairs, while drawTableRange repaints only the columns an entry range falls
 * in.
 */
#include "form/pages/table_drawing.h"

#include <algorithm>

namespace quelin {

namespace {

constexpr int kZeroRow = 63;
constexpr int kValuesPerRow = 64;
// Rows run from 0 to 127, so a value such as 5000 gives row 63 - 78 = -15, which is clamped to 0
// and drawn as clipped.
constexpr int kLastRow = kTablePictureSize - 1;
constexpr int kMiddleColumn = kTablePictureSize / 2;
// This is 32 entries a column for a 4096-value table, so entry 1000 lies in column 31.
constexpr int kEntriesPerColumn = static_cast<int>(kTableSize) / kTablePictureSize;

Color dotColor(bool clipped) {
  return clipped ? tablecolors::kClipped : tablecolors::kValue;
}

// The horizontal axis over columns left .. right - 1; the vertical one at the middle column.
void drawHorizontalAxis(Canvas& picture, int left, int right) {
  picture.line(left, kZeroRow, right, kZeroRow, tablecolors::kAxis);
}
void drawVerticalAxis(Canvas& picture) {
  picture.line(kMiddleColumn, 0, kMiddleColumn, kTablePictureSize, tablecolors::kAxis);
}

}  // namespace

TableRow tableRow(std::int32_t value) {
  // Integer division truncates toward zero, as the picture's scale has always done: values
  // -63 .. 63 all lie on the zero row.
  const int row = kZeroRow - value / kValuesPerRow;
  const int clamped = std::clamp(row, 0, kLastRow);
  return {clamped, clamped != row};
}

void drawTablePreview(Canvas& picture, const TablePreview& preview) {
  picture.fill(tablecolors::kBackground);
  drawHorizontalAxis(picture, 0, kTablePictureSize);
  drawVerticalAxis(picture);
  for (int column = 0; column < kTablePictureSize; ++column) {
    // Column 5 joins preview[10] and preview[11].
    const auto pair = static_cast<std::size_t>(2 * column);
    const TableRow first = tableRow(preview[pair]);
    const TableRow second = tableRow(preview[pair + 1]);
    picture.line(column, first.row, column, second.row - 1, dotColor(first.clipped || second.clipped));
  }
}

void drawTableRange(Canvas& picture, const TableValues& values, int first, int count) {
  const int end = first + count;
  // Entries 1000 to 1023 give left 31 and right 32, so only column 31 is cleared.
  const int left = first / kEntriesPerColumn;
  const int right = end / kEntriesPerColumn;
  picture.fillRect(left, 0, right, kTablePictureSize, tablecolors::kBackground);
  drawHorizontalAxis(picture, left, right);
  // The vertical axis is redrawn only when the range covers entry 2048, the first entry of the
  // middle column.
  if (first <= static_cast<int>(kTableSize) / 2 && static_cast<int>(kTableSize) / 2 < end) {
    drawVerticalAxis(picture);
  }
  for (int entry = std::max(first, 0); entry < end && entry < static_cast<int>(kTableSize); ++entry) {
    const TableRow dot = tableRow(values[static_cast<std::size_t>(entry)]);
    picture.setPixel(entry / kEntriesPerColumn, dot.row, dotColor(dot.clipped));
  }
}

}  // namespace quelin
