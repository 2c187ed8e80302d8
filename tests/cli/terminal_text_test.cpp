/*
 * Checks instrumentTextForTerminal, which decodes the instrument's Windows-1252 bytes to UTF-8 and
 * writes each control character as a \xNN escape. It also checks escapeControls, which does the
 * same escaping on text that is already UTF-8 and leaves printable characters as they are.
 */
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

TEST(TerminalText, InstrumentTextIsDecodedAndItsControlsEscaped) {
  struct Case {
    const char* what;
    std::string bytes;  // Windows-1252, as the instrument sends it
    std::string shown;  // UTF-8, as the terminal gets it
  };
  // A backslash is doubled, so \x in the output always starts an escape. Bytes the code page
  // leaves undefined are escaped like C1 controls.
  const Case cases[] = {
      {"plain text", "QUELIN TM-1", "QUELIN TM-1"},
      {"a title change and a screen clear", "\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
      {"line ends, tab and delete", "a\r\nb\tc\x7f", "a\\x0d\\x0ab\\x09c\\x7f"},
      {"letters of the code page", "Caf\xe9 \x80 \x9f", "Caf\xc3\xa9 \xe2\x82\xac \xc5\xb8"},
      {"the bytes it leaves undefined become C1 controls", "\x81\x8d\x8f\x90\x9d", "\\x81\\x8d\\x8f\\x90\\x9d"},
      {"a backslash, so an escape always means one character", "a\\x1b", "a\\\\x1b"},
      {"no-break space and the last letter stay", "\xa0\xff", "\xc2\xa0\xc3\xbf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(instrumentTextForTerminal(c.bytes), c.shown) << c.what;
  }
}

TEST(TerminalText, EscapesC1ControlsGivenAsUtf8) {
  EXPECT_EQ(escapeControls("\xc2\x9b"
                           "2J \xc2\xa9"),
            "\\x9b2J \xc2\xa9");
}

}  // namespace
}  // namespace quelin::cli
