#pragma once

#include <ctime>
#include <string>

#include "tables/table_values.h"

namespace quelin {

// The text of a table file (.tb): a comment line naming the file kind, "; Created: " with the
// local date and time, an empty line, then 128 lines of 32 values, each value followed by ", "
// except the very last one, which keeps only its space. Single-byte text, CR LF line ends.
std::string tableFileText(const TableValues& values, const std::tm& created);

}  // namespace quelin
