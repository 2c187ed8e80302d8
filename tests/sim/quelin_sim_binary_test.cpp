#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "sim_process.h"
#include "sim_test_helpers.h"

#if QUELIN_HAVE_RTMIDI
#include <rtmidi/RtMidi.h>

#include <thread>
#endif

namespace quelin::sim {
namespace {

using std::chrono::milliseconds;
using testing::commandFrame;
using testing::readBytes;
using testing::SimProcess;

constexpr milliseconds kStartTimeout{5000};
constexpr milliseconds kReplyTimeout{2000};

// Opens the emulator's line the way a serial port is opened: raw, no controlling terminal.
int openLine(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    termios settings{};
    tcgetattr(fd, &settings);
    cfmakeraw(&settings);
    tcsetattr(fd, TCSANOW, &settings);
  }
  return fd;
}

std::vector<testing::Halves> pingOver(int fd) {
  const auto ping = commandFrame(cmd::cmdPing());
  if (::write(fd, ping.data(), ping.size()) != static_cast<ssize_t>(ping.size())) {
    ADD_FAILURE() << "write to the line failed";
    return {};
  }
  const auto bytes = readBytes(fd, kFrameSize, kReplyTimeout);
  if (bytes.size() != kFrameSize) {
    ADD_FAILURE() << "got " << bytes.size() << " bytes of the echo";
    return {};
  }
  FrameBytes frame{};
  std::copy(bytes.begin(), bytes.end(), frame.begin());
  return testing::decodeAll({frame});
}

const std::vector<testing::Halves> kEcho{{0, 0, 111, 0xFF21, 333}};

TEST(QuelinSimBinary, ServesAPseudoTerminalAndStopsCleanlyOnSigterm) {
  SimProcess sim({});
  ASSERT_TRUE(sim.started());
  const auto path = sim.firstLine(kStartTimeout);
  ASSERT_TRUE(path) << sim.errorOutput(milliseconds(100));
  EXPECT_EQ(path->rfind("/dev/pts/", 0), 0u) << *path;

  const int fd = openLine(*path);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(pingOver(fd), kEcho);
  ::close(fd);

  // A client that closed the line does not end the service: the next one is answered too.
  const int again = openLine(*path);
  ASSERT_GE(again, 0);
  EXPECT_EQ(pingOver(again), kEcho);
  ::close(again);

  sim.signal(SIGTERM);
  EXPECT_EQ(sim.wait(kStartTimeout), 0);
}

TEST(QuelinSimBinary, OptionsShapeTheInstrumentOnTheLine) {
  SimProcess sim({"--limited", "--pace", "--garbage", "--seed", "3"});
  const auto path = sim.firstLine(kStartTimeout);
  ASSERT_TRUE(path);
  const int fd = openLine(*path);
  ASSERT_GE(fd, 0);
  const auto ping = commandFrame(cmd::cmdPing());
  ASSERT_EQ(::write(fd, ping.data(), ping.size()), static_cast<ssize_t>(ping.size()));
  // Garbage comes first; read up to the echo's end byte.
  std::vector<std::uint8_t> bytes;
  while (bytes.empty() || bytes.back() != kFrameEnd) {
    const auto more = readBytes(fd, 1, kReplyTimeout);
    ASSERT_EQ(more.size(), 1u) << "no complete echo";
    bytes.push_back(more[0]);
  }
  ASSERT_GE(bytes.size(), kFrameSize);
  const auto frame = decodeFrame(bytes.data() + bytes.size() - kFrameSize);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->word2 & 0xFFFF, cmd::kEchoLimited);
  ::close(fd);
  sim.signal(SIGINT);
  EXPECT_EQ(sim.wait(kStartTimeout), 0);
}

TEST(QuelinSimBinary, UsageErrorsExitWithStatus2AndHelpWith0) {
  SimProcess bad({"--drop-every", "many"});
  EXPECT_EQ(bad.wait(kStartTimeout), 2);
  EXPECT_NE(bad.errorOutput(milliseconds(500)).find("--drop-every needs a whole number"), std::string::npos);

  SimProcess help({"--help"});
  EXPECT_EQ(help.firstLine(kStartTimeout), "Usage: quelin-sim [options]");
  EXPECT_EQ(help.wait(kStartTimeout), 0);
}

#if QUELIN_HAVE_RTMIDI
// The program's side of a MIDI conversation, through the same MIDI library it uses.
TEST(QuelinSimBinary, AnswersSysExAsOneJackClient) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the MIDI library's JACK queues are lock-free code that ThreadSanitizer cannot see";
#endif
  const std::string name = "quelin-sim-test-" + std::to_string(::getpid());
  SimProcess sim({"--midi", name});
  const auto first = sim.firstLine(kStartTimeout);
  if (!first) {
    const auto error = sim.errorOutput(milliseconds(500));
    if (error.find("cannot connect to a JACK server") != std::string::npos) {
      GTEST_SKIP() << "no JACK server running";
    }
    FAIL() << error;
  }
  EXPECT_EQ(*first, "midi " + name);

  const auto quiet = [](RtMidiError::Type, const std::string&, void*) {};
  RtMidiOut out(RtMidi::UNIX_JACK, "quelin-sim-test-probe");
  RtMidiIn in(RtMidi::UNIX_JACK, "quelin-sim-test-probe");
  out.setErrorCallback(quiet);
  in.setErrorCallback(quiet);
  in.ignoreTypes(false, true, true);
  const auto findPort = [](RtMidi& midi, const std::string& wanted) {
    for (unsigned i = 0; i < midi.getPortCount(); ++i) {
      if (midi.getPortName(i) == wanted) {
        return static_cast<int>(i);
      }
    }
    return -1;
  };
  // Both ports belong to the one client named as asked.
  const int inputOfSim = findPort(out, name + ":in");
  const int outputOfSim = findPort(in, name + ":out");
  ASSERT_GE(inputOfSim, 0);
  ASSERT_GE(outputOfSim, 0);
  out.openPort(static_cast<unsigned>(inputOfSim));
  in.openPort(static_cast<unsigned>(outputOfSim));

  const auto ping = commandFrame(cmd::cmdPing());
  const std::vector<unsigned char> message(ping.begin(), ping.end());
  std::vector<unsigned char> reply;
  // The connection may take a process cycle or two to settle: ping until an echo arrives.
  const auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
  while (reply.empty() && std::chrono::steady_clock::now() < deadline) {
    out.sendMessage(&message);
    for (int i = 0; i < 20 && reply.empty(); ++i) {
      std::this_thread::sleep_for(milliseconds(5));
      in.getMessage(&reply);
    }
  }
  ASSERT_EQ(reply.size(), kFrameSize);
  FrameBytes frame{};
  std::copy(reply.begin(), reply.end(), frame.begin());
  EXPECT_EQ(testing::decodeAll({frame}), kEcho);

  sim.signal(SIGTERM);
  EXPECT_EQ(sim.wait(kStartTimeout), 0);
}
#endif

}  // namespace
}  // namespace quelin::sim
