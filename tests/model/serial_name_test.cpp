/*
 * Checks makeSerialName, which turns the bytes of a serial number into a two-word name, against
 * fixed examples. It also shows that only the first eight bytes of a longer array decide the name.
 */
#include "model/serial_name.h"

#include <gtest/gtest.h>

namespace quelin {
namespace {

TEST(SerialName, WorkedExamples) {
  struct Case {
    std::array<std::uint8_t, 8> bytes;
    const char* name;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "Ba Babab"},
      {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}, "Erote Ya"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "Uzuzu Uz"},
      {{0x10, 0x20, 0x07, 0x09, 0x1F, 0x03, 0x11, 0x05}, "Abuk Epo"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(makeSerialName(c.bytes), c.name);
  }
}

TEST(SerialName, OnlyTheLowSixtyFourBitsCount) {
  std::array<std::uint8_t, 12> a{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x01, 0x02, 0x03, 0x04};
  std::array<std::uint8_t, 12> b = a;
  // Bytes 8 and 11 lie past the first eight, so changing them leaves the name unchanged.
  b[8] = 0xFF;
  b[11] = 0x77;
  EXPECT_EQ(makeSerialName(a), makeSerialName(b));
}

}  // namespace
}  // namespace quelin
