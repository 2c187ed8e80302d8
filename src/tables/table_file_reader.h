#pragma once

#include <cstddef>
#include <string_view>

#include "tables/table_values.h"

namespace quelin {

// Shown once after a file with characters the reader does not know has been read (a leading
// space, a line break, two spaces).
inline constexpr std::string_view kExtraSymbolsText = " Incorrect input file.\r\n  Extra symbols are ignored.";

struct TableText {
  // The table after reading: the file's numbers from entry 0 on; the entries after the last
  // number keep what they held before.
  TableValues values{};
  // The file held characters that are neither numbers, separators nor comments (they were
  // skipped); the user is told with kExtraSymbolsText.
  bool extraSymbols = false;
  // How many numbers were stored.
  std::size_t numbersStored = 0;
};

// Reads the numbers of a table file's text into a copy of `before`.
//
// The reader is tolerant, so that tables typed or edited by hand load: numbers are runs of the
// digits 0..9; a comment runs from "/" or ";" to the end of its line; space, ",", TAB, CR, LF and
// "-" separate numbers; a "-" negates the next number stored (separators may lie between), and a
// "-" that directly follows a digit negates the number it ends as well. Values are limited to
// -4096 .. 4095. Any other character is skipped, without ending a number around it.
TableText readTableText(std::string_view text, const TableValues& before);

}  // namespace quelin
