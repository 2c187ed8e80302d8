#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace quelin {

// The pieces voice and configuration files share. Their text is single-byte Windows-1252 with
// CR LF line ends, written byte for byte.

inline constexpr std::string_view kLineEnd = "\r\n";

// "; Created: " + day.month.year hour:minute of `created` (local time): day and month without a
// leading zero, the full year, hour and minute with two digits, as in "; Created: 6.3.2024 09:05".
std::string createdLine(const std::tm& created);

// The text after "Name= ": the name without leading and trailing blanks and control characters.
// A control character inside the name is written as "*", as the list shows it: a line break
// there would split the line and could forge keys.
std::string nameForFile(std::string_view name);

// "Param" + index + "= " + value, then spaces up to column 20 (at least one), then "; " +
// comment: the "; " of a short line stands at columns 21 and 22.
std::string parameterLine(int index, std::string_view value, std::string_view comment);

}  // namespace quelin
