#pragma once

#include <array>
#include <cstdint>

#include "model/canvas.h"
#include "tables/table_values.h"

namespace quelin {

// The table picture (Image4, 128 x 128): column x stands for table entries 32x .. 32x + 31, and
// a value v lies on row 63 - v / 64 (truncated), so 4095 is row 0, 0 is row 63 and -4096 is
// row 127. Values beyond the picture are drawn red at its nearest edge.

inline constexpr int kTablePictureSize = 128;

// The picture's colours.
namespace tablecolors {
inline constexpr Color kBackground = colors::kWhite;
inline constexpr Color kAxis{192, 192, 192};  // silver
inline constexpr Color kValue = colors::kBlack;
inline constexpr Color kClipped{255, 0, 0};  // red
// The picture while a table file is being read, and before a preview has arrived.
inline constexpr Color kLoading{63, 63, 63};
inline constexpr Color kAwaitingPreview = colors::kButtonFace;
}  // namespace tablecolors

// The preview the instrument sends of a table: for each of the 128 columns a pair of values
// (entries 2i and 2i + 1), drawn as one vertical line between them.
inline constexpr std::size_t kTablePreviewValues = 256;
using TablePreview = std::array<std::int32_t, kTablePreviewValues>;

// Where value v lies in the picture, and whether it had to be moved to an edge to get there.
struct TableRow {
  int row = 0;
  bool clipped = false;
};
TableRow tableRow(std::int32_t value);

// The whole picture from a preview: white, the silver axes, then column i as a vertical line
// from the first value's row down to just above the second value's row (a line ending where
// it starts draws nothing; equal rows draw one dot), black, or red when a row was clipped.
void drawTablePreview(Canvas& picture, const TablePreview& preview);

// Entries first .. first + count - 1 of a table as one dot each (32 to a column), over a white
// strip with the silver axes of their columns; the rest of the picture stays as it is.
void drawTableRange(Canvas& picture, const TableValues& values, int first, int count);

}  // namespace quelin
