#pragma once

#include <span>
#include <string>
#include <vector>

namespace quelin::cli {

// The Voice Manager's list for a terminal, one line per row. The window expands the TAB of each
// parameter row ("Name" TAB "= value") to its tab stop, so that the "=" signs stand in one
// column; here the names are padded with blanks to the widest one instead. The voice name is the
// instrument's text, converted and escaped as instrumentTextForTerminal does; spacer rows stay
// empty lines.
std::vector<std::string> voiceListForTerminal(std::span<const std::string> rows);

}  // namespace quelin::cli
