/*
 * Checks the paced demo line, which carries frames to an emulated instrument and brings its
 * answers back. It also checks the demo port that the port manager opens from its list.
 * FrameReader plays the program's receiving side: it reads raw bytes, assembles them into frames,
 * and hands the frames out in arrival order. The later tests cover answer order, the interrupt of
 * a blocked read, a full handshake through SessionState, and the demo's place in the port list.
 */
#include "demo/demo_line.h"

#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "demo/demo_port.h"
#include "link/demo_port_name.h"
#include "link/frame_sender.h"
#include "link/port_manager.h"
#include "model/steady_clock.h"
#include "protocol/commands.h"
#include "protocol/frame_assembler.h"
#include "support/fakes.h"

namespace quelin {
namespace {

// The program's side of the demo line: bytes in, whole frames out, in order.
class FrameReader {
 public:
  // The reader keeps a reference to the line, so the line must outlive it. Each test builds it on
  // a line it owns.
  explicit FrameReader(DemoLine& line) : line_(line) {}

  // The next frame that came back, once it is whole (nothing if the time is up).
  std::optional<FrameBytes> next() {
    // Waits at most 5 seconds in total, in 50 ms reads. A chunk of bytes can complete several
    // frames at once, so the extra frames are queued for later calls.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (frames_.empty() && std::chrono::steady_clock::now() < deadline) {
      std::uint8_t bytes[32];
      const auto result = line_.read(bytes, sizeof bytes, std::chrono::milliseconds(50));
      for (std::size_t i = 0; i < result.count; ++i) {
        if (auto frame = assembler_.feed(bytes[i])) {
          frames_.push_back(*frame);
        }
      }
    }
    if (frames_.empty()) {
      return std::nullopt;
    }
    // Frames come out oldest first, so a test sees answers in the order they arrived.
    const FrameBytes frame = frames_.front();
    frames_.pop_front();
    return frame;
  }

 private:
  DemoLine& line_;
  FrameAssembler assembler_;
  std::deque<FrameBytes> frames_;
};

TEST(DemoLine, TheEmulatedInstrumentAnswersThroughTheLine) {
  SteadyClock clock;
  DemoLine line{clock};
  // The sent words are built from 111, 222 and 333. The answer must keep 111 in word1's high half
  // and 333 in word2's high half, with 0xFF21 in word2's low half.
  EXPECT_EQ(line.send(encodeFrame(0, 111 << 16, (333 << 16) | 222)), SendOutcome::Taken);
  const auto echo = FrameReader(line).next();
  ASSERT_TRUE(echo.has_value());
  const auto frame = decodeFrame(*echo);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(static_cast<std::uint32_t>(frame->word1) >> 16, 111u);
  EXPECT_EQ(static_cast<std::uint32_t>(frame->word2), (333u << 16) | 0xFF21u);
}

TEST(DemoLine, AnswersComeInTheOrderTheCommandsWent) {
  SteadyClock clock;
  DemoLine line{clock};
  // Sends three pairs of frames: a part of the model text at offset 0, 8 and 0, each followed by
  // the echo frame. That gives six answers, and the echoes must sit at the odd positions 1, 3 and
  // 5.
  for (int offset : {0, 8, 0}) {
    line.send(encodeFrame(0, (offset << 16) | 0x1F, 0));  // the model text, in parts
    line.send(encodeFrame(0, 111 << 16, (333 << 16) | 222));
  }
  FrameReader reader(line);
  for (int i = 0; i < 6; ++i) {
    const auto bytes = reader.next();
    ASSERT_TRUE(bytes.has_value()) << i;
    const auto frame = decodeFrame(*bytes);
    ASSERT_TRUE(frame.has_value()) << i;
    const bool isEcho = static_cast<std::uint32_t>(frame->word2) == ((333u << 16) | 0xFF21u);
    EXPECT_EQ(isEcho, i % 2 == 1) << i;
  }
}

// The interrupt comes before the read starts. The flag must still end the 30-second wait at once
// with Idle and no data.
TEST(DemoLine, InterruptEndsAWait) {
  SteadyClock clock;
  DemoLine line{clock};
  line.interrupt();
  std::uint8_t bytes[8];
  EXPECT_EQ(line.read(bytes, sizeof bytes, std::chrono::seconds(30)).status, ByteSource::ReadStatus::Idle);
}

// Opening the demo entry by its list name reports the Demo family, but sets the serial port kind.
TEST(DemoPort, PickedFromTheListItHandshakesLikeAnInstrument) {
  SteadyClock clock;
  SessionState state;
  const auto ports = makeSystemPortManager(clock, demoInstrument(clock));
  const PortOpenResult result = ports->open(kDemoPortName, OpenVariant::FromList, state);
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.family, PortFamily::Demo);
  EXPECT_EQ(state.link.portKind.load(), PortKind::Serial) << "it behaves as a serial line";
  state.inputEnabled.store(1);

  sendCommand(state, cmd::cmdPing());
  EXPECT_EQ(state.link.writeTimedOut.load(), 0);
  // Polls the mailbox for up to 500 × 10 ms for the answer to the ping. Its fields must show the
  // same 111, 0xFF21 and 333 as the raw echo test.
  for (int i = 0; i < 500 && state.mailbox.frameReady.load() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(state.mailbox.frameReady.load(), 1);
  EXPECT_EQ(state.mailbox.frameData2.load(), 111);
  EXPECT_EQ(state.mailbox.frameData3.load(), 0xFF21);
  EXPECT_EQ(state.mailbox.frameData4.load(), 333);
  // Closing the port must clear the port kind back to None.
  ports->closeCurrent(state);
  EXPECT_EQ(state.link.portKind.load(), PortKind::None);
}

// The demo entry must come last in the list, whatever real ports come before it.
TEST(DemoPort, TheListEndsWithTheDemo) {
  SteadyClock clock;
  const std::vector<std::string> entries = makeSystemPortManager(clock, demoInstrument(clock))->listEntries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back(), kDemoPortName);
}

}  // namespace
}  // namespace quelin
