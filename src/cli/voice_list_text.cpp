#include "cli/voice_list_text.h"

#include <algorithm>
#include <optional>

#include "cli/terminal_text.h"

namespace quelin::cli {

namespace {

// A parameter row's name before its TAB and the rest from the "=" on, both for the terminal.
struct ShownRow {
  std::string name;
  std::optional<std::string> rest;  // nothing for a row without a TAB (the name row, spacers)
};

ShownRow shownRow(const std::string& row) {
  const std::size_t tab = row.find('\t');
  if (tab == std::string::npos) {
    return {instrumentTextForTerminal(row), std::nullopt};
  }
  return {instrumentTextForTerminal(row.substr(0, tab)), instrumentTextForTerminal(row.substr(tab + 1))};
}

// Characters a terminal shows for UTF-8 text: every byte but the continuation bytes starts one.
std::size_t shownWidth(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}  // namespace

std::vector<std::string> voiceListForTerminal(std::span<const std::string> rows) {
  std::vector<ShownRow> shown;
  std::size_t nameColumn = 0;
  for (const std::string& row : rows) {
    shown.push_back(shownRow(row));
    if (shown.back().rest) {
      nameColumn = std::max(nameColumn, shownWidth(shown.back().name));
    }
  }
  std::vector<std::string> lines;
  for (const ShownRow& row : shown) {
    if (!row.rest) {
      lines.push_back(row.name);
      continue;
    }
    lines.push_back(row.name + std::string(nameColumn - shownWidth(row.name) + 1, ' ') + *row.rest);
  }
  return lines;
}

}  // namespace quelin::cli
