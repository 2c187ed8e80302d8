// The firmware as the program writes it: after a restart into the loader, blocks 4..255 of the
// image in the order 10, 9, ..., 4, 11, ..., 255, each 2048 bytes as 1024 little-endian byte
// pairs, answered with the checksum and committed to target -2 (0xFFFE) with the block number.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "sim/firmware_flash.h"
#include "sim/instrument.h"
#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using testing::writeBlock;
using Block = std::array<std::uint16_t, block::kValues>;

// The block the program sends at position q (4..255) of its walk through the image.
std::int32_t blockAtPosition(std::int32_t q) {
  // Positions 4 to 10 map to blocks 14 - q, running downward, and later positions map to
  // themselves: q = 4 gives 10, q = 10 gives 4, q = 11 gives 11.
  return q <= 10 ? 14 - q : q;
}

// Content that differs from block to block and from value to value.
Block firmwareBlock(std::size_t number) {
  Block values{};
  for (std::size_t k = 0; k < values.size(); ++k) {
    // The sum is cut to 16 bits; for block 4, value 0 is 0x0404 and value 1 is 0x043F.
    values[k] = static_cast<std::uint16_t>(number * 0x0101 + k * 0x3B);
  }
  return values;
}

// Block values as the bytes the loader stores: low byte first.
std::vector<std::uint8_t> bytesOf(const Block& values) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint16_t value : values) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  return bytes;
}

bool erased(std::span<const std::uint8_t> bytes) {
  return std::ranges::all_of(bytes, [](std::uint8_t b) { return b == FirmwareFlash::kErased; });
}

TEST(FirmwareWrites, BlocksInTheProgramsOrderLandInTheFlash) {
  Instrument instrument;
  // A restart with true gets no answer, and it is what sets lastRestart.argument to 1, as checked
  // at the end.
  EXPECT_TRUE(instrument.receive(testing::commandFrame(cmd::cmdRestart(true))).empty());
  ASSERT_TRUE(testing::answersPing(instrument)) << "the loader answers at once";

  std::vector<std::uint16_t> order;
  for (std::int32_t q = 4; q < 256; ++q) {
    const std::int32_t number = blockAtPosition(q);
    order.push_back(static_cast<std::uint16_t>(number));
    // writeBlock sends the block's frames and then commits it; each of the 252 blocks must get
    // both a matching checksum and a written answer.
    const auto write = writeBlock(instrument, block::kFirmwareTarget, number, firmwareBlock(number));
    ASSERT_TRUE(write.checksumAgrees) << "block " << number;
    ASSERT_EQ(write.commitAnswer, block::kWritten) << "block " << number;
  }
  const FirmwareFlash& flash = instrument.state().flash;
  EXPECT_EQ(flash.writeOrder(), order);
  // 512 KiB is 256 blocks of 2048 bytes, so block n starts at byte n * 2048.
  ASSERT_EQ(flash.bytes().size(), 512u * 1024u);
  for (std::size_t number = 4; number < 256; ++number) {
    ASSERT_TRUE(std::ranges::equal(flash.blockBytes(number), bytesOf(firmwareBlock(number)))) << "block " << number;
  }
  // Blocks 0 to 3, the first 8192 bytes, were never sent and must still hold the erased byte.
  EXPECT_TRUE(erased(flash.bytes().first(4 * 2048))) << "the loader's blocks stay as they were";
  EXPECT_EQ(instrument.state().lastRestart.argument, 1u);
}

TEST(FirmwareWrites, EachValueIsTheLittleEndianPairOfTwoBytes) {
  Instrument instrument;
  Block values{};
  values[0] = 0x1234;
  values[1023] = 0xABCD;
  // This instrument was not restarted into the loader, yet the firmware block is still written;
  // block 11 begins at byte 22528.
  ASSERT_EQ(writeBlock(instrument, block::kFirmwareTarget, 11, values).commitAnswer, block::kWritten);
  const auto bytes = instrument.state().flash.bytes();
  EXPECT_EQ(bytes[11 * 2048], 0x34);
  EXPECT_EQ(bytes[11 * 2048 + 1], 0x12);
  // Value 1 was left at 0, so its low byte at offset 2 is 0x00; the last value lands at offsets
  // 2046 and 2047.
  EXPECT_EQ(bytes[11 * 2048 + 2], 0x00);
  EXPECT_EQ(bytes[11 * 2048 + 2046], 0xCD);
  EXPECT_EQ(bytes[11 * 2048 + 2047], 0xAB);
  EXPECT_TRUE(erased(bytes.subspan(10 * 2048, 2048))) << "block 10 was not written";
  EXPECT_TRUE(erased(bytes.subspan(12 * 2048))) << "nor anything after block 11";
}

TEST(FirmwareWrites, TheLoaderBlocksAndCommitsThatDoNotFitAreRefused) {
  struct Case {
    const char* name;
    Frame commit;
  };
  const auto firmware = [](std::int32_t number) {
    return cmd::cmdCommitBlock(block::checkPair(block::kFirmwareTarget, number), cmd::kTargetFirmware, number);
  };
  // Blocks 0 to 3 and 256 lie outside 4..255. A configuration check pair (target -1) and a zero
  // check pair on the firmware target must also be refused.
  const Case cases[] = {
      {"block 0", firmware(0)},
      {"block 1", firmware(1)},
      {"block 2", firmware(2)},
      {"block 3", firmware(3)},
      {"block 256", firmware(256)},
      {"the check pair of the configuration", cmd::cmdCommitBlock(block::checkPair(-1, 4), cmd::kTargetFirmware, 4)},
      {"discarded", cmd::cmdCommitBlock(0, cmd::kTargetFirmware, 4)},
  };
  for (const auto& c : cases) {
    Instrument instrument;
    // Every case holds the same valid block 4 before its commit, so each refusal comes from the
    // commit frame alone.
    testing::sendAll(instrument, testing::blockFrames(firmwareBlock(4)));
    const auto reply = testing::askInstrument(instrument, c.commit);
    ASSERT_EQ(reply.size(), 1u) << c.name;
    EXPECT_EQ(reply[0].data1, block::kRefused) << c.name;
    EXPECT_TRUE(erased(instrument.state().flash.bytes())) << c.name;
    EXPECT_TRUE(instrument.state().flash.writeOrder().empty()) << c.name;
  }
}

TEST(FirmwareWrites, TheFlashCannotBeReadBack) {
  Instrument instrument;
  // The firmware target yields no values, neither for chunk 0 nor for the preview.
  EXPECT_TRUE(testing::readStored(instrument, cmd::kTargetFirmware, 0).values.empty());
  EXPECT_TRUE(testing::readStored(instrument, cmd::kTargetFirmware, cmd::kPreviewChunk).values.empty());
}

}  // namespace
}  // namespace quelin::sim
