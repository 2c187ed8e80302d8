/*
 * Tests FrameTrace, the file in which the link records every frame it sends or receives. Opening
 * it empties the file and writes a header; each send is recorded with the port's outcome, and each
 * received frame with a note on what became of it. The TracedSession fixture opens a trace in a
 * scratch folder and installs it on the session's link, so link sends and onMidiInput record into
 * it. tracedFrames closes the trace before reading the file back, so it must come after everything
 * the test records. Records from two threads at once either reach the file or are counted in loss
 * lines, and the file stays in time order.
 */
#include "link/frame_trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

#include "link/receive_path.h"
#include "link/serial_reader.h"
#include "link/session_state.h"
#include "link/trace_line.h"
#include "protocol/commands.h"
#include "support/fakes.h"
#include "support/link_fakes.h"
#include "support/scratch_folder.h"
#include "support/wait_for.h"

namespace quelin {
namespace {

// Drops empty lines and lines starting with '#', so comment lines in the file are not counted as
// frames.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') {
      lines.push_back(line);
    }
  }
  return lines;
}

// The words of a trace line: time, direction, name; and its note after " ! ", if any.
struct TracedFrame {
  std::string direction;
  std::string name;
  std::string note;
};

// Only the first three whitespace-separated words are read, and the time is discarded. A line
// without " ! " gets an empty note, which is what the expected tables use for frames with nothing
// to report.
TracedFrame parse(const std::string& line) {
  std::istringstream words(line);
  std::string time;
  TracedFrame frame;
  words >> time >> frame.direction >> frame.name;
  const std::size_t bang = line.find(" ! ");
  frame.note = bang == std::string::npos ? "" : line.substr(bang + 3);
  return frame;
}

// A session whose link records in a trace file of the test's own.
class TracedSession : public testing::ScratchFolder {
 protected:
  // An ASSERT in SetUp returns early and fails the test; opened.error carries the reason.
  // Installing the trace on state.link is what makes later sends and receives record.
  void SetUp() override {
    ScratchFolder::SetUp();
    path = dir / "trace.txt";
    FrameTrace::Opened opened = FrameTrace::open(path.string());
    ASSERT_TRUE(opened.trace) << opened.error;
    trace = std::move(opened.trace);
    state.link.setTrace(trace.get());
  }

  // Closes the trace and returns its frames, in the file's order.
  std::vector<TracedFrame> tracedFrames() {
    // EXPECT rather than ASSERT, so a failed close is reported but the file is still read back.
    EXPECT_TRUE(trace->close()) << trace->writeError();
    std::vector<TracedFrame> frames;
    for (const std::string& line : linesOf(fileBytes(path))) {
      frames.push_back(parse(line));
    }
    return frames;
  }

  // Hands the whole frame to the receive side as one input chunk, stamped by the fixture's manual
  // clock.
  void receive(const FrameBytes& bytes) { onMidiInput(state, clock, bytes.data(), bytes.size()); }

  std::filesystem::path path;
  std::unique_ptr<FrameTrace> trace;
  SessionState state;
  testing::ManualClock clock;
};

// The fixture's trace is closed first, so this open uses the same path and meets the leftover
// text. Afterwards the file holds exactly the header, so opening truncates rather than appends.
TEST_F(TracedSession, OpeningEmptiesTheFileAndWritesTheHeader) {
  trace->close();
  putFile(path, "an older trace\n");
  FrameTrace::Opened again = FrameTrace::open(path.string());
  ASSERT_TRUE(again.trace);
  EXPECT_TRUE(again.trace->close());
  EXPECT_EQ(fileBytes(path), traceHeader());
}

// The folder does not exist, so the open fails, and the error is the system's text for a missing
// file or directory.
TEST_F(TracedSession, AFileThatCannotBeCreatedIsRefusedWithTheReason) {
  const FrameTrace::Opened opened = FrameTrace::open((dir / "no such folder" / "trace.txt").string());
  EXPECT_FALSE(opened.trace);
  EXPECT_EQ(opened.error, "No such file or directory");
}

TEST_F(TracedSession, EverySendIsTracedWithWhetherThePortTookIt) {
  testing::RecordingPort port;
  state.link.setPort(&port);
  state.link.portKind.store(PortKind::Serial);
  // A taken send carries no note, so its expected string below is just direction and name.
  state.link.send(cmd::cmdPing());
  port.outcome = SendOutcome::TimedOut;
  state.link.send(cmd::cmdReadModel(0));
  port.outcome = SendOutcome::Failed;
  state.link.send(cmd::cmdSetMode(cmd::kModeIdle));
  state.link.portKind.store(PortKind::None);
  state.link.send(cmd::cmdRestart());  // no port open: nothing goes out, nothing is traced

  // The dropped restart leaves three records, one per send that reached the port, in send order.
  const std::vector<TracedFrame> frames = tracedFrames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].direction + frames[0].name + frames[0].note, ">cmdPing");
  EXPECT_EQ(frames[1].direction + frames[1].name + frames[1].note, ">cmdReadModelwrite timed out");
  EXPECT_EQ(frames[2].direction + frames[2].name + frames[2].note, ">cmdSetModewrite failed");
}

TEST_F(TracedSession, TheReceiveSideTellsWhatBecameOfEachFrame) {
  // Flipping one bit of byte 11 turns the good reply into one the receive side must refuse for its
  // checksum.
  const FrameBytes reply = encodeFrame(Frame::fromHalves(0, 0, 111, 0xFF21, 333));
  FrameBytes damaged = reply;
  damaged[11] ^= 1;
  // A volume sweep header whose delay check byte is not the delay's complement.
  const FrameBytes brokenSweep = encodeFrame(0x18, static_cast<std::int32_t>(0x12340004), 0);

  // Input is still off, so the first reply is only noted as ignored. The next two arrive with
  // nothing emptying the mailbox in between, so the second of them finds it full and is dropped.
  receive(reply);
  state.inputEnabled.store(1);
  receive(reply);
  receive(reply);
  receive(damaged);
  // Only the first 5 bytes of the reply are given, so the receive side sees a cut frame and names
  // its length in the note.
  onMidiInput(state, clock, reply.data(), 5);
  receive(brokenSweep);
  receive(encodeFrame(Frame::fromHalves(0x10, 1, 2, 3, 4)));

  const std::vector<TracedFrame> frames = tracedFrames();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"reply", "ignored: input off"},
      {"reply", ""},
      {"reply", "dropped: mailbox full, a reply was still being handled"},
      {"reply", "refused: bad checksum"},
      {"-", "refused: broken frame (5 bytes)"},
      {"streamVolumeHeader", "refused: sweep delay check byte wrong"},
      {"streamSamples", ""},
  };
  // Every record from the receive side carries the "<" direction, including the unnamed broken
  // frame.
  ASSERT_EQ(frames.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(frames[i].direction, "<") << i;
    EXPECT_EQ(frames[i].name, expected[i].first) << i;
    EXPECT_EQ(frames[i].note, expected[i].second) << i;
  }
}

// The line delivers three stray bytes ahead of a whole frame. The serial reader is expected to
// refuse the three as one broken frame, then read the following frame intact.
TEST_F(TracedSession, AFrameTheSerialLineBrokeIsTraced) {
  auto log = std::make_shared<testing::LineLog>();
  testing::ScriptedLine line("line", log);
  state.inputEnabled.store(1);
  state.link.portKind.store(PortKind::Serial);
  const FrameBytes samples = encodeFrame(0x12, 0x0101, 0x0101);
  {
    // Scoped so the reader has finished and is gone before tracedFrames closes the trace it
    // records into.
    MyThread2 reader(state, clock, line);
    std::vector<std::uint8_t> bytes = {0xF0, 0x11, 0x80};
    bytes.insert(bytes.end(), samples.begin(), samples.end());
    line.deliver(bytes);
    line.hangUp();
    ASSERT_TRUE(testing::waitFor([&] { return reader.finished(); }));
  }
  const std::vector<TracedFrame> frames = tracedFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].name + " / " + frames[0].note, "- / refused: broken frame (3 bytes)");
  EXPECT_EQ(frames[1].name + " / " + frames[1].note, "streamTableSamples / ");
}

// The main thread's sends and the receive side record at once, into a queue much too small
// for them: every frame is either written or counted as lost, and the file keeps time order.
TEST_F(TracedSession, FramesRecordedFromTwoThreadsAreWrittenOrCountedAsLost) {
  // Reopened with a capacity argument of 16, so records from the two threads overflow it and
  // losses are actually exercised.
  trace->close();
  FrameTrace::Opened small = FrameTrace::open(path.string(), 16);
  ASSERT_TRUE(small.trace);
  constexpr int kFramesEach = 3000;
  const FrameBytes ping = encodeFrame(cmd::cmdPing());
  const FrameBytes samples = encodeFrame(Frame::fromHalves(0x10, 1, 2, 3, 4));
  FrameTrace& shared = *small.trace;
  // The receiving thread and the main loop below record concurrently into the same trace, each
  // taking its own timestamp from now().
  std::thread receiving([&] {
    for (int i = 0; i < kFramesEach; ++i) {
      shared.recordReceived(samples.data(), samples.size(), FrameNote::None, shared.now());
    }
  });
  for (int i = 0; i < kFramesEach; ++i) {
    shared.recordSent(ping, SendOutcome::Taken, shared.now());
  }
  receiving.join();
  ASSERT_TRUE(shared.close());

  long written = 0;
  long lost = 0;
  double lastTime = -1;
  // Times must never go backwards, including across loss lines, which share the time-first format.
  for (const std::string& line : linesOf(fileBytes(path))) {
    const double time = std::strtod(line.c_str(), nullptr);
    EXPECT_GE(time, lastTime) << line;
    lastTime = time;
    const TracedFrame frame = parse(line);
    // A loss line has "!" as its direction and the number of lost frames right after "! "; those
    // counts are summed.
    if (frame.direction == "!") {
      lost += std::strtol(line.substr(line.find('!') + 2).c_str(), nullptr, 10);
    } else {
      ++written;
      EXPECT_TRUE(frame.name == "cmdPing" || frame.name == "streamSamples") << line;
    }
  }
  // 2 × 3000 = 6000 frames were recorded, and each must show up once, either written or counted as
  // lost.
  EXPECT_EQ(written + lost, 2 * kFramesEach);
  EXPECT_GT(written, 0);
}

}  // namespace
}  // namespace quelin
