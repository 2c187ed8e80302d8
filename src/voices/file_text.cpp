/*
 * Builds lines that voice and configuration files share: the creation stamp, a name fit for one
 * line, and a parameter line whose comment is aligned at a fixed column.
 */
#include "voices/file_text.h"

#include <algorithm>
#include <cstdio>

#include "voices/parameter_rows.h"

namespace quelin {

namespace {

constexpr std::size_t kCommentColumn = 20;

}  // namespace

std::string createdLine(const std::tm& created) {
  char text[80];
  std::snprintf(text, sizeof text, "; Created: %d.%d.%d %02d:%02d", created.tm_mday, created.tm_mon + 1,
                created.tm_year + 1900, created.tm_hour, created.tm_min);
  return text;
}

std::string nameForFile(std::string_view name) {
  std::string text = trimmedBlanks(name);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 32) {
      c = '*';
    }
  }
  return text;
}

std::string parameterLine(int index, std::string_view value, std::string_view comment) {
  std::string line = "Param" + std::to_string(index) + "= ";
  line += value;
  // For "Param3= 7" (9 characters) 11 spaces follow, so "; " starts at column 21; a line of 20 or
  // more characters gets exactly one space.
  line.append(std::max<std::size_t>(kCommentColumn - std::min(line.size(), kCommentColumn), 1), ' ');
  line += "; ";
  line += comment;
  return line;
}

}  // namespace quelin
