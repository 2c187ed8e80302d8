/*
 * Checks the command builders in cmd against hand-built frames, and sends some frames through
 * encodeFrame and decodeFrame to see the 32-bit words on the wire. Frame::fromHalves takes an id
 * and four 16-bit halves. On the wire, word 1 carries the second half above the first, and word 2
 * the fourth above the third. The last test checks that chunk ends are recognised from the id byte
 * alone.
 */
#include "protocol/commands.h"

#include <gtest/gtest.h>

#include "protocol/frame.h"
#include "protocol/frame_class.h"

namespace quelin {
namespace {

struct Sent {
  std::uint8_t id;
  std::uint32_t word1;
  std::uint32_t word2;
};

// A command frame from its four halves, as the tables below give them.
Frame command(std::int32_t data1, std::int32_t data2, std::int32_t data3, std::int32_t data4) {
  return Frame::fromHalves(cmd::kCommandId, data1, data2, data3, data4);
}

class Commands : public ::testing::Test {
 protected:
  // The frame as it crosses the wire and comes back out of the decoder.
  Sent sentFrame(const Frame& command) {
    // Round-tripping through the encoder and decoder shows the words the instrument receives, not
    // just the frame's fields.
    const auto frame = decodeFrame(encodeFrame(command));
    EXPECT_TRUE(frame.has_value());
    // The words are cast to unsigned so they compare directly with hex patterns such as
    // 0xFFFF004C.
    return {frame->id, static_cast<std::uint32_t>(frame->word1), static_cast<std::uint32_t>(frame->word2)};
  }
};

TEST_F(Commands, PingTravelsAsIdZeroWithItsThreeNumbers) {
  const Sent ping = sentFrame(cmd::cmdPing());
  EXPECT_EQ(ping.id, 0);
  // Ping's halves are 0 and 111 (0x6F) in word 1, then 222 (0xDE) and 333 (0x14D) in word 2.
  EXPECT_EQ(ping.word1, 0x006F0000u);
  EXPECT_EQ(ping.word2, 0x014D00DEu);
  // The instrument's normal echo: 111 in word 1's high half, 222 complemented in 16 bits.
  const Frame echo = command(cmd::kPing, cmd::kPingData2, cmd::kEchoNormal, cmd::kPingData4);
  const Sent echoed = sentFrame(echo);
  EXPECT_EQ(echoed.word1 >> 16, 0x006Fu);
  EXPECT_EQ(echoed.word2, 0x014DFF21u);
  EXPECT_EQ(cmd::kEchoNormal, ~cmd::kPingData3 & 0xFFFF);
}

TEST_F(Commands, BuildersFillTheHalves) {
  struct Case {
    const char* what;
    Frame built;
    Frame expected;
  };
  // Store-slot and phase-delay halves pair a value with its complement: slot 3 gives 0xFFFC and
  // delay 11 gives 0xF40B, but for delay 257 the high byte is 0xFF where the complement alone
  // would be 0xFE. A written voice word splits its value, so 0x12345 becomes 0x2345 then 0x0001.
  const Case cases[] = {
      {"store voice 3", cmd::cmdStoreSlot(3), command(0x16, 3, 0xFFFC, 0)},
      {"store the phase delay slot", cmd::cmdStoreSlot(cmd::kPhaseDelaySlot), command(0x16, 15, 0xFFF0, 0)},
      {"phase delay 11", cmd::cmdSetPhaseDelay(11), command(0x60, 0xF40B, 77, 777)},
      {"phase delay 0", cmd::cmdSetPhaseDelay(0), command(0x60, 0xFF00, 77, 777)},
      {"phase delay 257 keeps bit 8 beside the check byte", cmd::cmdSetPhaseDelay(257), command(0x60, 0xFF01, 77, 777)},
      {"phase delay 510", cmd::cmdSetPhaseDelay(510), command(0x60, 0x01FE, 77, 777)},
      {"configuration preview", cmd::cmdSetMode(cmd::kModeSendStored, cmd::kStoredConfiguration, cmd::kPreviewChunk),
       command(0x4C, 5, 0xFFFF, 0xFFFF)},
      {"idle on entering General Info", cmd::cmdSetMode(cmd::kModeIdle, cmd::kIdleAnnounce),
       command(0x4C, 0, 0xFFFF, 0)},
      {"restart before a firmware write", cmd::cmdRestart(true), command(0x01, 0, 1, 0)},
      {"plain restart", cmd::cmdRestart(), command(0x01, 0, 0, 0)},
      {"serial id, second part", cmd::cmdReadSerialId(1), command(0x04, 1, 0, 0)},
      {"model text, second half", cmd::cmdReadModel(8), command(0x1F, 8, 0, 0)},
      {"voice words", cmd::cmdReadVoiceWords(32, 36), command(0x14, 32, 0, 36)},
      {"voice word -2", cmd::cmdWriteVoiceWord(40, -2), command(0x15, 40, 0xFFFE, 0xFFFF)},
      {"voice word 0x12345", cmd::cmdWriteVoiceWord(44, 0x12345), command(0x15, 44, 0x2345, 0x0001)},
      {"commit a configuration block", cmd::cmdCommitBlock(0x1234, cmd::kTargetConfiguration, 2),
       command(0x4D, 0x1234, 0xFFFF, 2)},
      {"mute", cmd::cmdSetMute(true), command(0x50, 1, 0, 0)},
      {"attack 3", cmd::cmdSelectAttack(3), command(0x4F, 3, 0, 0)},
      {"voice 11", cmd::cmdSelectVoice(11), command(0x4E, 11, 0, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.built, c.expected) << c.what;
  }
}

TEST_F(Commands, NegativeArgumentsArriveAsTheir16BitPatterns) {
  const Sent sent = sentFrame(command(cmd::kSetMode, -1, -2, -1));
  // The 0x4C half sits under data2's 0xFFFF, and data4's -1 fills the top of word 2 above data3's
  // 0xFFFE.
  EXPECT_EQ(sent.word1, 0xFFFF004Cu);
  EXPECT_EQ(sent.word2, 0xFFFFFFFEu);
  const Sent write = sentFrame(cmd::cmdWriteVoiceWord(40, -2));
  EXPECT_EQ(write.word2, 0xFFFFFFFEu) << "the value's two halves make word 2 whole again";
}

TEST_F(Commands, AChunkEndIsKnownByItsIdAlone) {
  EXPECT_EQ(classifyIdByte(0x17), FrameClass::ChunkEnd);
  EXPECT_EQ(classifyIdByte(0x16), FrameClass::ChunkEnd);
  EXPECT_EQ(classifyIdByte(0x12), FrameClass::TableSamples) << "0x12 from the instrument is a stream";
}

}  // namespace
}  // namespace quelin
