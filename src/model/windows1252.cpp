/*
 * Converts between single Windows-1252 bytes and UTF-8. Each byte maps to one code point, either
 * through kHighControls or unchanged. On the way back, decodeUtf8 validates each sequence and
 * byteOf turns it into a byte.
 */
#include "model/windows1252.h"

#include <array>
#include <cstdint>

namespace quelin {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t codePointOf(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : byte;
}

// Three bytes suffice, since codePointOf never returns more than 0xFFFF. Byte 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Code points 0x80..0x9F count only where kHighControls lists them, found by linear search;
// anything else becomes '?'.
int byteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
    return static_cast<int>(cp);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) {
      return static_cast<int>(0x80 + i);
    }
  }
  return '?';
}

// The length of a well-formed UTF-8 sequence starting at `at` and its code point, or 0.
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& cp) {
  // Leads 0xC0 and 0xC1, which are always overlong, and leads 0xF5 and up are refused here. A
  // sequence cut off by the end of the text also gives 0. The caller must keep at below
  // text.size().
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      return 0;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // E0 80 80 decodes to 0, below 0x800, so it counts as overlong. Surrogates and values past
  // 0x10FFFF, which lead 0xF4 can reach, are refused too.
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool outOfRange = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
  return overlong || outOfRange ? 0 : length;
}

}  // namespace

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t cp = 0;
    const std::size_t length = decodeUtf8(text, at, cp);
    // ASCII also lands here, since decodeUtf8 accepts no lead below 0xC2, so it passes through
    // unchanged.
    if (length == 0) {
      out += text[at];
      ++at;
      continue;
    }
    out += static_cast<char>(byteOf(cp));
    at += length;
  }
  return out;
}

}  // namespace quelin
