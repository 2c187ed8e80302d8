#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "voices/descriptor_tables.h"

namespace quelin {

// The rows of the Voice Manager's parameter list. Row 0 is the voice name; rows 1, 2, ... are
// the parameters with a descriptor name, in index order: name + TAB + "= " + value, or an empty
// row for a spacer. Each parameter row keeps its byte address and its range for editing.

// A parameter value as it is shown and written: signed decimal, no padding or grouping.
std::string valueText(std::int32_t value);

// The list text for a parameter with `descriptor` and `value`: nothing when the descriptor has
// no name, an empty row for a spacer, otherwise the name as stored + TAB + "= " + value.
std::optional<std::string> parameterRowText(const ParameterDescriptor& descriptor, std::int32_t value);

// One row the list gains for a parameter, with what editing needs (`rowAddress`, `rowMin`,
// `rowMax`). Spacer rows have entries too.
struct ParameterRow {
  std::string text;
  std::int32_t address = 0;
  std::int32_t min = 0;
  std::int32_t max = 0;
};

// The row for parameter `param` (0..23) of a voice whose list uses table `table`, or nothing when
// the parameter is not shown. `tableCount` is the number of waveform tables the instrument
// reported; it replaces tableCountSentinel in the max.
std::optional<ParameterRow> parameterRow(int table, int param, std::int32_t value, int tableCount);

// A shown row with a newly polled value: its text before the first "=" (the name and the TAB;
// the whole row when it has no "=") + "= " + the value.
std::string refreshedRowText(std::string_view row, std::int32_t value);

// A row split at its first "=": the characters before it, and the (at most) 12 after it. Rows
// without "=", or starting with it, have no parts (spacers, and the name row unless the name
// holds "="). Each user trims the parts its own way.
struct RowParts {
  std::string name;
  std::string value;
};
std::optional<RowParts> splitRow(std::string_view row);

// `text` without the leading and trailing characters of code 32 or less (blanks and control
// characters); bytes of 128 and above stay.
std::string trimmedBlanks(std::string_view text);

}  // namespace quelin
