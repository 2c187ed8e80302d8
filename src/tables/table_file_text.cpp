#include "tables/table_file_text.h"

#include <cstdio>
#include <string_view>

namespace quelin {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFileKindLine = "; QuelinCenter - Table file";
constexpr std::size_t kValuesPerLine = 32;
// The longest value, "-32768, ", is eight characters.
constexpr std::size_t kLongestValueText = 8;

// "; Created: 6.3.2024 09:05": day and month without a leading zero, the full year, hour and
// minute with two digits.
std::string createdLine(const std::tm& created) {
  char text[80];
  std::snprintf(text, sizeof text, "; Created: %d.%d.%d %02d:%02d", created.tm_mday, created.tm_mon + 1,
                created.tm_year + 1900, created.tm_hour, created.tm_min);
  return text;
}

// Entries 32n .. 32n + 31, each followed by ", ".
std::string valueLine(const TableValues& values, std::size_t n) {
  std::string line;
  for (std::size_t k = n * kValuesPerLine; k < (n + 1) * kValuesPerLine; ++k) {
    line += std::to_string(values[k]);
    line += ", ";
  }
  return line;
}

}  // namespace

std::string tableFileText(const TableValues& values, const std::tm& created) {
  constexpr std::size_t kLines = kTableSize / kValuesPerLine;
  std::string text;
  text.reserve(kTableSize * kLongestValueText + kLines * kLineEnd.size() + 64);
  text += kFileKindLine;
  text += kLineEnd;
  text += createdLine(created);
  text += kLineEnd;
  text += kLineEnd;
  for (std::size_t n = 0; n < kLines; ++n) {
    std::string line = valueLine(values, n);
    if (n == kLines - 1) {
      line.erase(line.size() - 2, 1);  // the last value keeps its space but loses its comma
    }
    text += line;
    text += kLineEnd;
  }
  return text;
}

}  // namespace quelin
