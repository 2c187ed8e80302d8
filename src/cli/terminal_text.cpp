/*
 * Escapes control bytes in UTF-8 text one byte at a time for terminal output. Instrument text is
 * first converted from Windows-1252 to UTF-8 and then goes through the same escaping.
 */
#include "cli/terminal_text.h"

#include <cstdio>

#include "model/windows1252.h"

namespace quelin::cli {

namespace {

// UTF-8 encodes the C1 controls U+0080..U+009F as C2 80..C2 9F.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1Last = 0x9F;
constexpr unsigned char kDelete = 0x7F;

std::string hexEscape(unsigned int codePoint) {
  // Five bytes hold "\x", two digits and the terminator; every caller passes a value below 0x100.
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02x", codePoint);
  return text;
}

bool isC1At(std::string_view text, std::size_t at) {
  // The at + 1 bound keeps a trailing lone 0xC2 from being read past; such a byte is then copied
  // unchanged.
  if (at + 1 >= text.size() || static_cast<unsigned char>(text[at]) != kC1Lead) {
    return false;
  }
  const auto next = static_cast<unsigned char>(text[at + 1]);
  return next >= kC1First && next <= kC1Last;
}

}  // namespace

std::string escapeControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == kDelete) {
      out += hexEscape(byte);
    } else if (byte == '\\') {
      out += "\\\\";
    } else if (isC1At(utf8, i)) {
      // The lead byte is dropped and only the second byte is escaped, so U+0085 (C2 85) becomes
      // "\x85", its code point.
      out += hexEscape(static_cast<unsigned char>(utf8[++i]));
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::string instrumentTextForTerminal(std::string_view windows1252) {
  return escapeControls(windows1252ToUtf8(windows1252));
}

}  // namespace quelin::cli
