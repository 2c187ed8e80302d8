/*
 * Table-driven checks that loadFirmwareImage refuses malformed Intel HEX text, and that
 * incorrectDataMessage names each fault together with the record it was found in. A second test
 * shows that a record of 2046 zero digits fails on its length rather than its size.
 */
#include <gtest/gtest.h>

#include "firmware/hex_loader.h"
#include "hex_text.h"

namespace quelin {
namespace {

struct ErrorCase {
  const char* what;
  std::string text;
  std::string message;
};

const std::string kGood = dataRecord(0x2000, countingBytes(4));

const ErrorCase kErrorCases[] = {
    {"LF-only line ends", hexRecord(0x00, 0x2000, {1, 2}) + "\n" + hexRecord(0x01, 0, {}) + "\n",
     "INCORRECT DATA\r\n\r\nLine 1: Incorrect symbol"},
    {"a letter that is no hexadecimal digit", ":02200000G1020000\r\n",
     "INCORRECT DATA\r\n\r\nLine 1: Incorrect symbol"},
    {"a space inside a record", kGood + ":02 2000000102DB\r\n", "INCORRECT DATA\r\n\r\nLine 2: Incorrect symbol"},
    {"a colon inside a record", kGood + ":0220:00000102DB\r\n", "INCORRECT DATA\r\n\r\nLine 2: Incorrect symbol"},
    {"a byte count larger than the data", kGood + ":032000000102DA\r\n",
     "INCORRECT DATA\r\n\r\nLine 2: Incorrect record length"},
    {"an odd number of digits", kGood + ":022000000102DB0\r\n",
     "INCORRECT DATA\r\n\r\nLine 2: Incorrect record length"},
    {"blank lines and text between records do not count",
     kGood + "\r\n\r\n  some text\r\n" + kGood + ":022000000102DC\r\n",
     "INCORRECT DATA\r\n\r\nLine 3: Incorrect record checksum"},
    {"short records count as records", kEndOfFileRecord + ":0000\r\n" + ":022000000102DC\r\n",
     "INCORRECT DATA\r\n\r\nLine 3: Incorrect record checksum"},
    {"a record of 1024 bytes", kGood + ":" + std::string(2048, '0') + "\r\n",
     "INCORRECT DATA\r\n\r\nLine 2: Too long string (line 2)."},
};

TEST(HexErrors, EachFaultIsNamedWithItsRecordNumber) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.what);
    const FirmwareLoad load = loadFirmwareImage(c.text);
    // ASSERT rather than EXPECT, so the message is never built from an empty error.
    ASSERT_TRUE(load.error.has_value());
    EXPECT_EQ(incorrectDataMessage(*load.error), c.message);
  }
}

TEST(HexErrors, TheLongestRecordIs1023Bytes) {
  // 1023 bytes: byte count 0xFF is wrong for it, so it fails on its length and not on its size.
  const FirmwareLoad load = loadFirmwareImage(":" + std::string(2046, '0') + "\r\n");
  ASSERT_TRUE(load.error.has_value());
  EXPECT_EQ(load.error->reason, "Incorrect record length");
}

}  // namespace
}  // namespace quelin
