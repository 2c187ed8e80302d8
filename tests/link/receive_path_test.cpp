/*
 * Feeds encoded frames into onMidiInput with a shared SessionState and a manual clock, then checks
 * what each kind of frame leaves behind. Replies and chunk ends go to a one-slot mailbox, and
 * volume-sweep and pitch headers set the stream mode and sample layout. Samples fill a double
 * buffer, pitch columns fill a ring, and table samples fill a table buffer. Helpers build frames
 * with a chosen id byte and pack 16-bit halves into words. Input must be enabled first, as the
 * fixture does, because frames are ignored otherwise.
 */
#include "link/receive_path.h"

#include <gtest/gtest.h>

#include "protocol/frame.h"
#include "support/fakes.h"

namespace quelin {
namespace {

// The id byte on the wire is (id AND 0x7E) OR (word1 AND 1).
FrameBytes frameWithIdByte(std::uint8_t idByte, std::uint32_t word1, std::uint32_t word2) {
  // Bit 0 of word1 is replaced by bit 0 of the wanted id byte, so the encoded frame carries that
  // byte exactly. For example, idByte 0x03 with word1 0x00020000 gives w1 0x00020001, and the wire
  // byte becomes 0x02 | 1 = 0x03.
  const std::uint32_t w1 = (word1 & ~1u) | (idByte & 1u);
  return encodeFrame(idByte, static_cast<std::int32_t>(w1), static_cast<std::int32_t>(word2));
}

std::uint32_t halves(std::uint16_t low, std::uint16_t high) {
  // The low half goes in bits 0 to 15 and the high half in bits 16 to 31. For example,
  // halves(0xFF21, 333) is 333 << 16 | 0xFF21.
  return static_cast<std::uint32_t>(high) << 16 | low;
}

// A volume sweep header: length, delay d with its complement, two level marks.
std::uint32_t sweepWord(std::uint16_t length, std::uint8_t delay, std::uint8_t check) {
  // The length fills bits 0 to 15, the delay bits 16 to 23 and the check byte bits 24 to 31. The
  // tests accept a header whose check is the complement of the delay, such as 0x0B with 0xF4 or 0
  // with 0xFF.
  return static_cast<std::uint32_t>(check) << 24 | static_cast<std::uint32_t>(delay) << 16 | length;
}

class ReceivePath : public ::testing::Test {
 protected:
  // Every frame is dropped while inputEnabled is 0, as NothingHappensWhileInputIsDisabled shows.
  ReceivePath() { state.inputEnabled.store(1); }

  void receive(const FrameBytes& bytes) { onMidiInput(state, clock, bytes.data(), bytes.size()); }
  // A frame with an even id; bit 0 of word1 travels in the id byte.
  void receive(std::uint8_t id, std::uint32_t word1, std::uint32_t word2) {
    receive(encodeFrame(id, static_cast<std::int32_t>(word1), static_cast<std::int32_t>(word2)));
  }
  std::vector<std::int32_t> mailbox() const {
    return {state.mailbox.frameReady.load(), state.mailbox.frameId.load(),    state.mailbox.frameData1.load(),
            state.mailbox.frameData2.load(), state.mailbox.frameData3.load(), state.mailbox.frameData4.load()};
  }
  // Waiting once clears the signal, so the next call reports only a newer signal.
  bool eventSignalled() {
    const bool set = state.displayEvent.isSet();
    if (set) {
      state.displayEvent.wait();  // consume it
    }
    return set;
  }

  SessionState state;
  testing::ManualClock clock;
};

TEST_F(ReceivePath, SortsFramesByTheirIdByte) {
  struct Case {
    const char* what;
    std::uint8_t idByte;
    bool toMailbox;
  };
  // The stored frame id has bit 0 cleared. Ids 0x14 and 0x1E, with bit 4 set, belong to no class
  // and never reach the mailbox. A reply with bit 4 clear is still a reply in the high id range,
  // as 0x62 shows.
  const Case cases[] = {
      {"reply", 0x00, true},
      {"reply with an odd word1", 0x03, true},
      {"reply with bit 4 clear, high id", 0x62, true},
      {"chunk end", 0x16, true},
      {"chunk end with an odd word1", 0x17, true},
      {"chunk end in the upper id range", 0x56, true},
      {"id 0x14 with bit 4 set: no class", 0x14, false},
      {"id 0x1E with bit 4 set: no class", 0x1E, false},
      {"table samples", 0x12, false},
  };
  for (const auto& c : cases) {
    // A fresh state for each case matters because a full mailbox would drop later replies. An idle
    // count of 17, below the parked range, makes the reset to 0 visible.
    SessionState fresh;
    fresh.inputEnabled.store(1);
    fresh.idleTicks.store(17);
    const FrameBytes bytes = frameWithIdByte(c.idByte, 0x00020000, 0);
    onMidiInput(fresh, clock, bytes.data(), bytes.size());
    EXPECT_EQ(fresh.mailbox.frameReady.load(), c.toMailbox ? 1 : 0) << c.what;
    EXPECT_EQ(fresh.idleTicks.load(), 0) << c.what << ": every valid frame is a sign of life";
    if (c.toMailbox) {
      EXPECT_EQ(fresh.mailbox.frameId.load(), c.idByte & 0xFE) << c.what;
    }
  }
}

TEST_F(ReceivePath, MailboxHoldsTheFourHalves) {
  receive(0x00, halves(0, 111), halves(0xFF21, 333));
  // The mailbox holds the ready flag, the id, then word1 low and high and word2 low and high.
  // 0xFF21 stays positive here, unlike table samples, which are read as signed.
  EXPECT_EQ(mailbox(), (std::vector<std::int32_t>{1, 0, 0, 111, 0xFF21, 333}));
}

TEST_F(ReceivePath, WhileTheMailboxIsFullRepliesAreLostButStreamsGoOn) {
  receive(0x00, halves(1, 0), 0);
  receive(0x00, halves(2, 0), 0);  // lost
  EXPECT_EQ(state.mailbox.frameData1.load(), 1);
  // No header has started a block, so with halfLength 4 the four halves land at 0 to 3 and the
  // position ends at 4. The full mailbox does not stop them.
  state.samples.halfLength.store(4);
  receive(0x10, halves(7, 8), halves(9, 10));
  EXPECT_EQ(state.samples.sampleBuffer[0].load(), 7);
  EXPECT_EQ(state.samples.sampleWritePos.load(), 4);
}

TEST_F(ReceivePath, WhatIsNotAValidFrameLeavesNoTrace) {
  state.idleTicks.store(12);
  // Byte 11 is the checksum, byte 0 the start byte and byte 12 the end byte of the 13-byte frame.
  // An unchanged idle count shows that none of these counted as a frame.
  FrameBytes badChecksum = frameWithIdByte(0x00, 0, 0);
  badChecksum[11] ^= 0x01;
  FrameBytes badStart = frameWithIdByte(0x00, 0, 0);
  badStart[0] = 0xF1;
  FrameBytes badEnd = frameWithIdByte(0x00, 0, 0);
  badEnd[12] = 0xF6;
  for (const FrameBytes& bytes : {badChecksum, badStart, badEnd}) {
    receive(bytes);
  }
  const FrameBytes good = frameWithIdByte(0x00, 0, 0);
  onMidiInput(state, clock, good.data(), kFrameSize - 1);  // a short message is no frame
  onMidiInput(state, clock, nullptr, 0);
  EXPECT_EQ(state.idleTicks.load(), 12);
  EXPECT_EQ(state.mailbox.frameReady.load(), 0);
}

TEST_F(ReceivePath, OnlyTheFirst13BytesOfALongerMessageCount) {
  std::vector<std::uint8_t> message(20, 0x55);
  const FrameBytes good = encodeFrame(0x00, halves(5, 0), 0);
  std::copy(good.begin(), good.end(), message.begin());
  // The six trailing 0x55 bytes are ignored, so the frame still decodes and word1's low half, 5,
  // reaches the mailbox.
  onMidiInput(state, clock, message.data(), message.size());
  EXPECT_EQ(state.mailbox.frameData1.load(), 5);
}

TEST_F(ReceivePath, NothingHappensWhileInputIsDisabled) {
  state.inputEnabled.store(0);
  state.idleTicks.store(12);
  receive(0x00, 0, 0);
  receive(0x1C, 0, 0);
  EXPECT_EQ(state.mailbox.frameReady.load(), 0);
  EXPECT_EQ(state.idleTicks.load(), 12);
  EXPECT_EQ(state.streamMode.load(), 0);
}

TEST_F(ReceivePath, ParkedSilenceIsLeftForTheTimer) {
  // An idle count of 200 or more is left for the timer to handle, while 199 is still reset to 0 by
  // a frame.
  for (std::int32_t parked : {200, 201, 999}) {
    state.idleTicks.store(parked);
    receive(0x00, 0, 0);
    EXPECT_EQ(state.idleTicks.load(), parked);
  }
  state.idleTicks.store(199);
  receive(0x00, 0, 0);
  EXPECT_EQ(state.idleTicks.load(), 0);
}

TEST_F(ReceivePath, RefusedVolumeHeaderForcesANewHandshake) {
  state.streamMode.store(1);
  state.samples.sampleWritePos.store(9);
  // The check byte 0x0B is not the complement of delay 0x0B, so the header is refused. The idle
  // count is parked at 999, the stream mode and write position are cleared, but the length of 300
  // is still kept.
  receive(0x18, sweepWord(300, 0x0B, 0x0B), 0);  // check byte should be 0xF4
  EXPECT_EQ(state.idleTicks.load(), 999);
  EXPECT_EQ(state.streamMode.load(), 0);
  EXPECT_EQ(state.samples.sampleWritePos.load(), 0);
  EXPECT_EQ(state.samples.halfLength.load(), 300);
  receive(0x00, 0, 0);
  EXPECT_EQ(state.idleTicks.load(), 999) << "later frames no longer reset the count";
}

TEST_F(ReceivePath, AcceptedVolumeHeaderStartsTheHalfNotCompletedLast) {
  state.settleFrames.store(2);
  // The length 0x3FF is cut to 9 bits, giving 0x1FF. readyHalf is 0, so half 1 is filled and the
  // write position starts at halfLength. Word2's halves become the level marks, and settleFrames
  // drops from 2 to 1.
  receive(0x18, sweepWord(0x1FF | 0x200, 0x0B, 0xF4), halves(0xFF00, 1234));
  EXPECT_EQ(state.samples.halfLength.load(), 0x1FF) << "the length is 9 bits";
  EXPECT_EQ(state.streamMode.load(), 1);
  EXPECT_EQ(state.reportedDelay.load(), 0x0B);
  EXPECT_EQ(state.levelMarkLow.load(), 0xFF00);
  EXPECT_EQ(state.levelMarkHigh.load(), 1234);
  EXPECT_EQ(state.samples.sampleWritePos.load(), 0x1FF);
  EXPECT_EQ(state.settleFrames.load(), 1);

  // With half 1 marked ready, the next header fills half 0 and so starts at position 0.
  // settleFrames stops at zero.
  state.samples.readyHalf.store(1);
  receive(0x18, sweepWord(128, 0, 0xFF), 0);
  EXPECT_EQ(state.samples.sampleWritePos.load(), 0);
  EXPECT_EQ(state.settleFrames.load(), 0);
  receive(0x18, sweepWord(128, 0, 0xFF), 0);
  EXPECT_EQ(state.settleFrames.load(), 0) << "never below zero";
}

TEST_F(ReceivePath, SamplesFillTheDoubleBuffer) {
  // The header gives halfLength 4 with half 0 ready, so writing starts at position 4. The
  // following call clears any signal left over before the samples arrive.
  receive(0x18, sweepWord(4, 0, 0xFF), 0);
  ASSERT_EQ(state.samples.sampleWritePos.load(), 4);
  (void)eventSignalled();

  // The four values go to slots 4 to 7. Reaching 8, which is 2 × 4, wraps the position to 0, marks
  // half 1 ready and signals the display.
  receive(0x10, halves(1, 2), halves(3, 4));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(state.samples.sampleBuffer[static_cast<std::size_t>(4 + i)].load(), i + 1);
  }
  EXPECT_EQ(state.samples.readyHalf.load(), 1) << "the last store reached 2 x 4";
  EXPECT_EQ(state.samples.sampleWritePos.load(), 0);
  EXPECT_TRUE(eventSignalled());

  // The next frame fills slots 0 to 3, and reaching 4 completes half 0.
  receive(0x10, halves(5, 6), halves(7, 8));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(state.samples.sampleBuffer[static_cast<std::size_t>(i)].load(), i + 5);
  }
  EXPECT_EQ(state.samples.readyHalf.load(), 0) << "the first half is complete";
  EXPECT_EQ(state.samples.sampleWritePos.load(), 4);
  EXPECT_TRUE(eventSignalled());
}

TEST_F(ReceivePath, PitchSnapshotHeader) {
  state.refClock.store(1000.0f);
  state.beatOffset.store(100.0f);
  clock.counter = 5000;
  state.lastFrameTime.store(3000);
  state.settleFrames.store(1);
  // Header 0x1A sets frameInterval to now minus lastFrameTime, 5000 − 3000 = 2000, and makes the
  // stream mode 2 with 128-value halves. Word2 of 8192 gives a beat frequency of (100 − 1000) ×
  // 256 = −230400, and settleFrames drops from 1 to 0.
  receive(0x1A, 0x12345678, 8192);
  EXPECT_EQ(state.frameInterval.load(), 2000);
  EXPECT_EQ(state.lastFrameTime.load(), 5000);
  EXPECT_EQ(state.streamMode.load(), 2);
  EXPECT_EQ(state.samples.halfLength.load(), 128);
  EXPECT_EQ(state.pitchValue.load(), 0x12345678);
  EXPECT_FLOAT_EQ(state.beatFrequency.load(), (100.0f - 1000.0f) * 256.0f);
  EXPECT_EQ(state.samples.sampleWritePos.load(), 128);
  EXPECT_EQ(state.settleFrames.load(), 0);
}

TEST_F(ReceivePath, BeatFrequency) {
  // A period count of 0 gives the value 999999 instead of a division. A reference of 0 leaves the
  // offset × 256.
  EXPECT_FLOAT_EQ(beatFrequencyOf(100.0f, 1000.0f, 0), 999999.0f);
  EXPECT_FLOAT_EQ(beatFrequencyOf(100.0f, 0.0f, 77), 100.0f * 256.0f);
  // The period count is unsigned: 0xFFFFFFFF is a huge count, not -1.
  EXPECT_NEAR(beatFrequencyOf(0.0f, 1.0f, 0xFFFFFFFFu), -8192.0 * 256.0 / 4294967295.0, 1e-9);
}

TEST_F(ReceivePath, PitchColumnsFillTheRing) {
  // Column frame 0x1C puts word1's low half in pitchValue and pushes its high half at ring slot
  // 255, which then wraps to 0. Word2 of 0 gives beat frequency 999999, and readyHalf flips with
  // each column, 1 then 0.
  state.pitchColumns.pitchColumnWritePos.store(255);
  state.samples.sampleWritePos.store(7);
  receive(0x1C, halves(0x0203, 0x4010), 0);
  EXPECT_EQ(state.streamMode.load(), 3);
  EXPECT_EQ(state.samples.halfLength.load(), 1);
  EXPECT_EQ(state.pitchValue.load(), 0x0203);
  EXPECT_EQ(state.pitchColumns.pitchColumnRing[255].load(), 0x4010u);
  EXPECT_EQ(state.pitchColumns.pitchColumnWritePos.load(), 0) << "the ring wraps";
  EXPECT_EQ(state.samples.readyHalf.load(), 1);
  EXPECT_FLOAT_EQ(state.beatFrequency.load(), 999999.0f);
  EXPECT_EQ(state.samples.sampleWritePos.load(), 7) << "a column leaves the sample position alone";
  EXPECT_TRUE(eventSignalled());
  receive(0x1C, 0, 0);
  EXPECT_EQ(state.samples.readyHalf.load(), 0);
  EXPECT_EQ(state.pitchColumns.pitchColumnWritePos.load(), 1);
}

TEST_F(ReceivePath, TableSamplesFillTheTableBufferUntilItIsFull) {
  // The four halves are appended as signed values, so 0xFFFF is stored as −1. With 4096 slots, a
  // fill of 4092 leaves room for exactly one frame, and a full buffer drops later frames.
  receive(0x12, halves(1, 2), halves(3, 0xFFFF));
  EXPECT_EQ(state.table.tableFill.load(), 4);
  EXPECT_EQ(state.table.tableBuffer[3].load(), -1);
  EXPECT_EQ(state.table.tableBuffer[0].load(), 1);

  state.table.tableFill.store(4092);
  receive(0x12, halves(9, 9), halves(9, 9));
  EXPECT_EQ(state.table.tableFill.load(), 4096);
  EXPECT_EQ(state.table.tableBuffer[4095].load(), 9);
  receive(0x12, halves(5, 5), halves(5, 5));
  EXPECT_EQ(state.table.tableFill.load(), 4096) << "a full buffer changes nothing";
  EXPECT_EQ(state.table.tableBuffer[4095].load(), 9);
}

}  // namespace
}  // namespace quelin
