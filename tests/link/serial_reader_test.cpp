#include "link/serial_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "link/serial_line.h"
#include "protocol/frame.h"
#include "support/fakes.h"
#include "support/link_fakes.h"
#include "support/pty_pair.h"
#include "support/wait_for.h"

namespace quelin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Table-sample frames: each one the reader hands on adds 4 to tableFill, so the count of
// frames that made it through is tableFill / 4.
Bytes tableFrame(std::uint16_t value = 0x0101) {
  const FrameBytes frame = encodeFrame(0x12, value, value);
  return Bytes(frame.begin(), frame.end());
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

using testing::waitFor;

struct ReaderRun {
  SessionState state;
  testing::ManualClock clock;
  std::shared_ptr<testing::LineLog> log = std::make_shared<testing::LineLog>();
  testing::ScriptedLine line{"line", log};

  // Feeds the chunks, hangs the line up and returns how many frames reached the receive side.
  int framesFrom(const std::vector<Bytes>& chunks) {
    state.inputEnabled.store(1);
    state.link.portKind.store(PortKind::Serial);
    MyThread2 reader(state, clock, line);
    for (const Bytes& chunk : chunks) {
      line.deliver(chunk);
    }
    line.hangUp();
    EXPECT_TRUE(waitFor([&] { return reader.finished(); }));
    return state.table.tableFill.load() / 4;
  }
};

TEST(SerialReader, AssemblesFramesFromTheByteStream) {
  const Bytes frame = tableFrame();
  const Bytes data(11, 0x11);
  struct Case {
    const char* what;
    std::vector<Bytes> chunks;
    int frames;
  };
  const Case cases[] = {
      {"one frame in one read", {frame}, 1},
      {"one frame split over reads", {slice(frame, 0, 1), slice(frame, 1, 7), slice(frame, 7, 13)}, 1},
      {"two frames in one read", {join({frame, frame})}, 2},
      {"garbage before the start byte", {join({{0x01, 0x7F, 0xF7, 0x33}, frame})}, 1},
      {"a second F0 breaks the frame and is no start", {join({{0xF0, 0x11, 0x11, 0x11}, slice(frame, 0, 13)})}, 0},
      {"a byte with bit 7 set abandons the frame", {join({slice(frame, 0, 5), {0x80}, frame})}, 1},
      {"a wrong end byte", {join({slice(frame, 0, 12), {0xF6}})}, 0},
      {"a wrong checksum", {join({slice(frame, 0, 11), {static_cast<std::uint8_t>(frame[11] ^ 1)}, {0xF7}})}, 0},
  };
  for (const auto& c : cases) {
    ReaderRun run;
    EXPECT_EQ(run.framesFrom(c.chunks), c.frames) << c.what;
  }
}

TEST(SerialReader, EndsWhenTheLineHangsUpAndClearsThePortKind) {
  ReaderRun run;
  run.state.link.portKind.store(PortKind::Serial);
  MyThread2 reader(run.state, run.clock, run.line);
  run.line.hangUp();
  EXPECT_TRUE(waitFor([&] { return reader.finished(); }));
  EXPECT_EQ(run.state.link.portKind.load(), PortKind::None);
}

// A serial line whose reads the test counts: each is one wake-up of the reader.
class CountedReads : public ByteSource {
 public:
  explicit CountedReads(ByteSource& line) : line_(line) {}
  ReadResult read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override {
    reads.fetch_add(1);
    return line_.read(buffer, capacity, timeout);
  }
  void interrupt() override { line_.interrupt(); }
  std::atomic<int> reads{0};

 private:
  ByteSource& line_;
};

// A pseudo-terminal whose far end closes is what an unplugged adapter looks like to the reader:
// the line hangs up. While the device is there and silent the reader wakes only at its read
// time-out; once it is gone the reader ends instead of retrying a line that fails at once.
TEST(SerialReader, AVanishedDeviceEndsTheReaderInsteadOfSpinning) {
  testing::PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialOpenResult opened = SerialLine::open(pty.slavePath());
  ASSERT_NE(opened.line, nullptr);
  CountedReads counted(*opened.line);
  ReaderRun run;
  run.state.inputEnabled.store(1);
  run.state.link.portKind.store(PortKind::Serial);
  MyThread2 reader(run.state, run.clock, counted);

  pty.write(tableFrame());
  ASSERT_TRUE(waitFor([&] { return run.state.table.tableFill.load() == 4; }));
  const int readsBeforeSilence = counted.reads.load();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // 200 ms read time-outs: about five wake-ups in a silent second, never a busy loop.
  const int silentReads = counted.reads.load() - readsBeforeSilence;
  std::printf("[ figures ] reader wake-ups in a silent second: %d\n", silentReads);
  EXPECT_LE(silentReads, 7);

  pty.closeMaster();
  ASSERT_TRUE(waitFor([&] { return reader.finished(); }));
  EXPECT_EQ(run.state.link.portKind.load(), PortKind::None);
  const int readsAtEnd = counted.reads.load();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::printf("[ figures ] reader wake-ups in the second after the device went: %d\n",
              counted.reads.load() - readsAtEnd);
  EXPECT_EQ(counted.reads.load(), readsAtEnd);

  // Sending to the vanished device is refused, not a crash or a hang.
  EXPECT_NE(opened.line->send(encodeFrame(0, 1, 2)), SendOutcome::Taken);
}

TEST(SerialReader, TerminateEndsAnIdleWaitAtOnce) {
  ReaderRun run;
  run.state.link.portKind.store(PortKind::Serial);
  {
    MyThread2 reader(run.state, run.clock, run.line);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    reader.terminateAndWait();
    EXPECT_TRUE(reader.finished());
  }
  EXPECT_EQ(run.state.link.portKind.load(), PortKind::None);
}

}  // namespace
}  // namespace quelin
