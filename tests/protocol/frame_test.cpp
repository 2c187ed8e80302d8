/*
 * Tests the frame codec. encodeFrame packs an id and two 32-bit words into thirteen bytes,
 * decodeFrame reverses that and refuses damage, and checkFrame and unpackFrame report the fault
 * and the contents separately. Byte 0 is F0, byte 1 the id byte, bytes 2 to 10 carry the words in
 * seven-bit bytes, byte 11 is the checksum and byte 12 is F7. Fixed byte lists pin the exact
 * layout, and a sweep over ids and edge-case words checks the round trip.
 */
#include "protocol/frame.h"

#include <gtest/gtest.h>

namespace quelin {
namespace {

struct WorkedExample {
  const char* what;
  std::uint8_t id;
  std::int32_t word1;
  std::int32_t word2;
  FrameBytes bytes;
};

// Each example is used both ways, so a change to the layout fails the encode test and the decode
// test together.
const WorkedExample kWorkedExamples[] = {
    {"idle mode at start-up",
     0x00,
     0x4C,
     0xFFFF,
     {0xF0, 0x00, 0x26, 0x00, 0x00, 0x00, 0x78, 0x7F, 0x1F, 0x00, 0x00, 0x12, 0xF7}},
    {"idle mode at close",
     0x00,
     0x4C,
     0,
     {0xF0, 0x00, 0x26, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7A, 0xF7}},
    {"handshake",
     0x00,
     111 * 65536,
     333 * 65536 + 222,
     {0xF0, 0x00, 0x00, 0x00, 0x5E, 0x01, 0x70, 0x0D, 0x20, 0x53, 0x00, 0x33, 0xF7}},
};

TEST(Frame, EncodesTheWorkedExamples) {
  for (const auto& example : kWorkedExamples) {
    EXPECT_EQ(encodeFrame(example.id, example.word1, example.word2), example.bytes) << example.what;
  }
}

TEST(Frame, DecodesTheWorkedExamples) {
  for (const auto& example : kWorkedExamples) {
    const auto decoded = decodeFrame(example.bytes);
    ASSERT_TRUE(decoded) << example.what;
    EXPECT_EQ(decoded->id, example.id);
    EXPECT_EQ(decoded->word1, example.word1);
    EXPECT_EQ(decoded->word2, example.word2);
  }
}

TEST(Frame, RoundTripsEveryIdAndAwkwardWords) {
  const std::int32_t words[] = {
      0, 1, -1, 0x7FFFFFFF, INT32_MIN, 0x12345678, static_cast<std::int32_t>(0xDEADBEEF), 0x55555555};
  // 256 ids times 8 × 8 word pairs gives 16384 round trips. These cover the sign bit, all ones and
  // alternating bit patterns.
  for (int id = 0; id < 256; ++id) {
    for (std::int32_t word1 : words) {
      for (std::int32_t word2 : words) {
        const auto decoded = decodeFrame(encodeFrame(static_cast<std::uint8_t>(id), word1, word2));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->word1, word1);
        EXPECT_EQ(decoded->word2, word2);
        // Bit 0 of the id byte is word1's bit 0; bit 7 of the id is dropped.
        EXPECT_EQ(idByteOf(*decoded), (id & 0x7E) | (word1 & 1));
      }
    }
  }
}

TEST(Frame, OddIdTravelsAsTheEvenIdBelowIt) {
  // Index 1 is the id byte. With word1 even, 0x11 loses bit 0 and goes out as 0x10; with word1 odd
  // it goes out as 0x11.
  EXPECT_EQ(encodeFrame(0x11, 0, 0)[1], 0x10);
  EXPECT_EQ(encodeFrame(0x11, 1, 0)[1], 0x11);
}

TEST(Frame, AllBitsSetGivesSevenBitBytes) {
  const FrameBytes bytes = encodeFrame(0, -1, -1);
  // With every bit of both words set, each of bytes 2 to 10 is 0x7F. No data byte ever has bit 7
  // set, and the assembler treats bit 7 as a break.
  for (int i = 2; i <= 10; ++i) {
    EXPECT_EQ(bytes[i], 0x7F) << "byte " << i;
  }
}

TEST(Frame, ChecksumIgnoresBitSevenOfDataBytes) {
  FrameBytes bytes = encodeFrame(0, 111 * 65536, 333 * 65536 + 222);
  const std::uint8_t before = frameChecksum(bytes.data());
  // Setting bit 7 of a data byte leaves the checksum unchanged, so only the low seven bits of each
  // data byte enter it.
  bytes[3] |= 0x80;
  EXPECT_EQ(frameChecksum(bytes.data()), before);
}

TEST(Frame, RejectsDamagedFrames) {
  const FrameBytes good = encodeFrame(0x02, 0x1234, 0x5678);
  // Each of the seven low bits of the checksum byte, flipped alone, must make decoding fail.
  for (int bit = 0; bit < 7; ++bit) {
    FrameBytes bad = good;
    bad[11] ^= static_cast<std::uint8_t>(1 << bit);
    EXPECT_FALSE(decodeFrame(bad)) << "checksum bit " << bit;
  }
  FrameBytes wrongStart = good;
  wrongStart[0] = 0xF1;
  EXPECT_FALSE(decodeFrame(wrongStart));
  FrameBytes wrongEnd = good;
  wrongEnd[12] = 0xF6;
  EXPECT_FALSE(decodeFrame(wrongEnd));
}

// The trace tells a technician which check a refused frame failed, and what it said.
TEST(Frame, NamesTheCheckADamagedFrameFails) {
  const FrameBytes good = encodeFrame(0x02, 0x12345678, 0x5678);
  struct Case {
    std::size_t index;
    std::uint8_t value;
    FrameFault fault;
  };
  const Case cases[] = {
      {11, good[11], FrameFault::None}, {0, 0xF1, FrameFault::BadStart},
      {12, 0xF6, FrameFault::BadEnd},   {11, static_cast<std::uint8_t>(good[11] ^ 1), FrameFault::BadChecksum},
      {0, 0x00, FrameFault::BadStart},  // start before end before checksum
  };
  for (const Case& c : cases) {
    FrameBytes bytes = good;
    bytes[c.index] = c.value;
    EXPECT_EQ(checkFrame(bytes.data()), c.fault) << "byte " << c.index;
    // unpackFrame reads the id and words whatever checkFrame says. Changing byte 0, 11 or 12 still
    // leaves the contents 0x02, 0x12345678, 0x5678.
    EXPECT_EQ(unpackFrame(bytes.data()), (Frame{0x02, 0x12345678, 0x5678})) << "byte " << c.index;
  }
}

}  // namespace
}  // namespace quelin
