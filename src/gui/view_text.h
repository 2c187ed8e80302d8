#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quelin::gui {

// The edge between the core's text and Qt's. The core keeps text as the bytes it came with:
// what the instrument and the program's files hold is single-byte Windows-1252, while the
// program's own few non-Latin texts and the names the system gives (ports, files) are UTF-8.
// A text that is well-formed UTF-8 is shown as such; any other text is Windows-1252. ASCII,
// the most of it, reads the same either way.
QString viewText(std::string_view coreText);

// What the user typed, back to the core as Windows-1252, the instrument's code page; a
// character it cannot hold becomes '?'.
std::string coreText(const QString& typed);

}  // namespace quelin::gui
