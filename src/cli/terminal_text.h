#pragma once

#include <string>
#include <string_view>

namespace quelin::cli {

// UTF-8 text made safe for a terminal: every control character (below 0x20, 0x7F and the C1
// controls 0x80..0x9F) is written as "\x" and two hexadecimal digits, and a backslash as "\\",
// so that no text can move the cursor, retitle the window or clear the screen, and an escape in
// the output always stands for one character.
std::string escapeControls(std::string_view utf8);

// Text as the instrument stores it (single-byte Windows-1252), for the terminal.
std::string instrumentTextForTerminal(std::string_view windows1252);

}  // namespace quelin::cli
