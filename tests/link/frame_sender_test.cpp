/*
 * Tests that sendCommand and sendCommandAndSetState build frames from 16-bit halves, write them to
 * the session's port, and store the process state whether or not a frame goes out. The link treats
 * a port as open only by its portKind: with None, an attached port still receives nothing.
 * writeTimedOut is refreshed from the outcome of each send that reaches a port, for serial and
 * MIDI kinds alike.
 */
#include "link/frame_sender.h"

#include <gtest/gtest.h>

#include "protocol/commands.h"
#include "support/fakes.h"

namespace quelin {
namespace {

// The port is attached but portKind is None, so the frame is dropped. That shows the state store
// does not wait on, or follow from, a write.
TEST(FrameSender, SettingTheStateDoesNotDependOnThePort) {
  SessionState state;
  testing::RecordingPort port;
  state.link.setPort(&port);
  state.link.portKind.store(PortKind::None);
  sendCommandAndSetState(state, cmd::cmdPing(), 71);
  EXPECT_EQ(state.processState.load(), 71);
  EXPECT_TRUE(port.sent.empty());
}

TEST(FrameSender, SendCommandBuildsTheWordsFromTheHalves) {
  SessionState state;
  testing::RecordingPort port;
  state.link.setPort(&port);
  state.link.portKind = PortKind::Serial;

  // The first two frames are compared byte for byte with known frames. The third is decoded
  // instead, to check how the halves fold into the two words.
  sendCommand(state, 0, 76, 0, 0xFFFF, 0);
  sendCommand(state, 0, 76, 0, 0, 0);
  sendCommand(state, 0, 0x10000 + 76, 0, 0, -1);  // data1 masked; -1 in data4 gives 0xFFFF on top
  ASSERT_EQ(port.sent.size(), 3u);
  // The idle-mode frames at start-up and at close.
  const FrameBytes idleAtStartUp{0xF0, 0x00, 0x26, 0x00, 0x00, 0x00, 0x78, 0x7F, 0x1F, 0x00, 0x00, 0x12, 0xF7};
  const FrameBytes idleAtClose{0xF0, 0x00, 0x26, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7A, 0xF7};
  EXPECT_EQ(port.sent[0], idleAtStartUp);
  EXPECT_EQ(port.sent[1], idleAtClose);
  const auto decoded = decodeFrame(port.sent[2]);
  EXPECT_EQ(decoded->word1, 76);
  // Worked through: 0x10000 + 76 keeps only its low 16 bits, 76, so word1 is 76; word2 puts data4
  // (-1, so 0xFFFF) on top of data3 (0), giving 0xFFFF0000.
  EXPECT_EQ(static_cast<std::uint32_t>(decoded->word2), 0xFFFF0000u);
}

TEST(FrameSender, NothingOpenDropsTheFrameButStillSetsTheState) {
  SessionState state;
  testing::RecordingPort port;
  state.link.setPort(&port);  // portKind 0: nothing counts as open
  sendCommandAndSetState(state, 0, 0, 111, 222, 333, 75);
  EXPECT_TRUE(port.sent.empty());
  EXPECT_EQ(state.processState.load(), 75);
  EXPECT_EQ(state.link.writeTimedOut.load(), 1);  // untouched by a dropped frame
}

// A Taken outcome sets writeTimedOut to 0 and TimedOut sets it to 1. The last send, on the MIDI
// kind, clears it again, so the flag tracks only the latest send.
TEST(FrameSender, WriteTimedOutFollowsEachSend) {
  SessionState state;
  testing::RecordingPort port;
  state.link.setPort(&port);
  state.link.portKind = PortKind::Serial;
  sendCommand(state, 0, 0, 0, 0, 0);
  EXPECT_EQ(state.link.writeTimedOut.load(), 0);
  port.outcome = SendOutcome::TimedOut;
  sendCommandAndSetState(state, 0, 0, 0, 0, 0, 3);
  EXPECT_EQ(state.link.writeTimedOut.load(), 1);
  EXPECT_EQ(state.processState.load(), 3);
  state.link.portKind = PortKind::Midi;
  port.outcome = SendOutcome::Taken;
  sendCommand(state, 0, 0, 0, 0, 0);
  EXPECT_EQ(state.link.writeTimedOut.load(), 0);
}

}  // namespace
}  // namespace quelin
