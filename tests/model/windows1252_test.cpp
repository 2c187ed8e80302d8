/*
 * Checks Windows-1252 to UTF-8 conversion both ways: decoding accented letters, the symbols in
 * 0x80–0x9F, a zero byte and a byte with no assigned character, then encoding back, where a
 * character the code page cannot hold becomes '?'.
 */
#include "model/windows1252.h"

#include <gtest/gtest.h>

namespace quelin {
namespace {

TEST(Windows1252, DecodesTheInstrumentsBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Th\xE9remin Caf\xE9", "Théremin Café"},         {"\x80 \x99 \x9F", "€ ™ Ÿ"}, {"plain", "plain"},
      {std::string("a\0b", 3), std::string("a\0b", 3)}, {"\x81", "\xC2\x81"},
  };
  for (const auto& [bytes, utf8] : cases) {
    EXPECT_EQ(windows1252ToUtf8(bytes), utf8);
  }
}

TEST(Windows1252, EncodesBackAndReplacesWhatItCannotHold) {
  EXPECT_EQ(utf8ToWindows1252("Théremin Café €"), "Th\xE9remin Caf\xE9 \x80");
  EXPECT_EQ(utf8ToWindows1252("Ω"), "?");
  EXPECT_EQ(utf8ToWindows1252("\xE9t\xE9"), "\xE9t\xE9");  // never was UTF-8
  std::string all;
  for (int b = 1; b < 256; ++b) {
    all += static_cast<char>(b);
  }
  // Every byte value except zero must come back unchanged after a decode followed by an encode.
  EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(all)), all);
}

}  // namespace
}  // namespace quelin
