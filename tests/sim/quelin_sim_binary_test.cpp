/*
 * Runs the quelin-sim executable as a child process through SimProcess, takes the pseudo-terminal
 * path it prints as its first line, and talks to it with raw 13-byte frames the way the program
 * would over a serial port. The helpers build on readBytes with a timeout: openLine makes the line
 * raw, pingOver and exchange write frames in one burst and read whole frames back, and
 * unansweredOver and pingUntilEchoOver probe for silence and recovery. The tests check that
 * command-line options shape the answers, and that SIGTERM or SIGINT ends a serving process with
 * status 0. With RtMidi available, a MidiProbe holds the program's side of the same conversation
 * as SysEx over JACK.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/frame_class.h"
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

// Bounds both the wait for the first output line and the wait for the process to exit.
constexpr milliseconds kStartTimeout{5000};
// Bounds each read of an answer; a read that times out returns fewer bytes than asked and the test
// fails on the count.
constexpr milliseconds kReplyTimeout{2000};

// Opens the emulator's line the way a serial port is opened: raw, no controlling terminal.
int openLine(const std::string& path) {
  // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal;
  // O_CLOEXEC keeps the descriptor out of any child processes started later.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    termios settings{};
    tcgetattr(fd, &settings);
    // Raw mode turns off line buffering, echo and character translation, so frame bytes pass both
    // ways unchanged and reads return as soon as bytes arrive.
    cfmakeraw(&settings);
    tcsetattr(fd, TCSANOW, &settings);
  }
  // -1 when open failed; callers assert on it before use.
  return fd;
}

// Writes one ping and reads exactly one frame back; on a short write or a short read it records a
// failure and returns an empty vector, so the caller's comparison with kEcho fails too.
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

// The decoded echo of a ping from the simulator as started with no fault options.
const std::vector<testing::Halves> kEcho{{0, 0, 111, 0xFF21, 333}};

TEST(QuelinSimBinary, ServesAPseudoTerminalAndStopsCleanlyOnSigterm) {
  SimProcess sim({});
  ASSERT_TRUE(sim.started());
  const auto path = sim.firstLine(kStartTimeout);
  ASSERT_TRUE(path) << sim.errorOutput(milliseconds(100));
  // rfind with position 0 only matches at the start, so this tests that the path begins with the
  // pts directory.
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
  // The same ping must still be answered as a limited instrument, after random garbage and with
  // paced output.
  SimProcess sim({"--limited", "--pace", "--garbage", "--seed", "3"});
  const auto path = sim.firstLine(kStartTimeout);
  ASSERT_TRUE(path);
  const int fd = openLine(*path);
  ASSERT_GE(fd, 0);
  const auto ping = commandFrame(cmd::cmdPing());
  ASSERT_EQ(::write(fd, ping.data(), ping.size()), static_cast<ssize_t>(ping.size()));
  // Garbage comes first; read up to the echo's end byte.
  std::vector<std::uint8_t> bytes;
  // The garbage length is not known in advance, so bytes are read one at a time until the end
  // byte, never past the echo.
  while (bytes.empty() || bytes.back() != kFrameEnd) {
    const auto more = readBytes(fd, 1, kReplyTimeout);
    ASSERT_EQ(more.size(), 1u) << "no complete echo";
    bytes.push_back(more[0]);
  }
  ASSERT_GE(bytes.size(), kFrameSize);
  // The echo is the last kFrameSize bytes read, ending at the end byte that stopped the loop.
  const auto frame = decodeFrame(bytes.data() + bytes.size() - kFrameSize);
  ASSERT_TRUE(frame);
  // The low 16 bits of word2 carry the echo's marker; --limited changes it to kEchoLimited.
  EXPECT_EQ(frame->word2 & 0xFFFF, cmd::kEchoLimited);
  ::close(fd);
  sim.signal(SIGINT);
  EXPECT_EQ(sim.wait(kStartTimeout), 0);
}

// Sends the frames in one write and reads `answers` whole frames back.
std::vector<FrameBytes> exchange(int fd, const std::vector<FrameBytes>& frames, std::size_t answers) {
  // All frames go out in one write so the simulator receives them as one burst, as a whole block
  // would arrive.
  std::vector<std::uint8_t> bytes;
  for (const auto& frame : frames) {
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    ADD_FAILURE() << "write to the line failed";
    return {};
  }
  const auto received = readBytes(fd, answers * kFrameSize, kReplyTimeout);
  // EXPECT rather than ASSERT: a short answer still yields the whole frames that did come.
  EXPECT_EQ(received.size(), answers * kFrameSize);
  // Trailing bytes short of a whole frame are dropped: 30 bytes give two frames of 13 and four
  // bytes discarded.
  std::vector<FrameBytes> out(received.size() / kFrameSize);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::copy_n(received.begin() + static_cast<std::ptrdiff_t>(i * kFrameSize), kFrameSize, out[i].begin());
  }
  return out;
}

// A new configuration: voice 0 renamed, the rest as the factory left it.
std::array<std::uint16_t, block::kValues> renamedConfiguration() {
  // A default InstrumentState stands for the factory configuration; only slot 0's name differs.
  InstrumentState factory;
  factory.voiceMemory.slots[0].setName("Over the line");
  return factory.voiceMemory.values();
}

TEST(QuelinSimBinary, WritesAndReadsTheConfigurationWithItsFaults) {
  // Every second commit is refused, so the first commit below is written and the second refused.
  SimProcess sim({"--refuse-commit-every", "2"});
  const auto path = sim.firstLine(kStartTimeout);
  ASSERT_TRUE(path);
  const int fd = openLine(*path);
  ASSERT_GE(fd, 0);
  const auto image = renamedConfiguration();
  const auto commit = commandFrame(testing::commitConfiguration());

  // The block's frames are answered by one frame whose data1 and data2 hold the low and high
  // halves of the checksum.
  const auto checksum = testing::decodeAll(exchange(fd, testing::blockFrames(image), 1));
  ASSERT_EQ(checksum.size(), 1u);
  EXPECT_EQ(checksum[0].data1 | (checksum[0].data2 << 16), block::blockChecksum(image));
  EXPECT_EQ(testing::decodeAll(exchange(fd, {commit}, 1)).at(0).data1, block::kWritten);

  // The first chunk comes back with the new name, then its chunk end.
  const auto chunk = exchange(fd, {commandFrame(cmd::cmdSetMode(cmd::kModeSendStored, 0xFFFF, 0))}, 65);
  ASSERT_EQ(chunk.size(), 65u);
  EXPECT_EQ(classifyIdByte(chunk[0][1]), FrameClass::TableSamples);
  EXPECT_EQ(classifyIdByte(chunk[64][1]), FrameClass::ChunkEnd);
  const auto first = testing::decodeAll({chunk[0]}).at(0);
  EXPECT_EQ(first.data1, 0x764F);  // "Ov"

  // The second commit is refused, as asked on the command line.
  exchange(fd, testing::blockFrames(image), 1);
  EXPECT_EQ(testing::decodeAll(exchange(fd, {commit}, 1)).at(0).data1, block::kRefused);
  ::close(fd);
  sim.signal(SIGTERM);
  EXPECT_EQ(sim.wait(kStartTimeout), 0);
}

// Writes the frames in one write; true when nothing comes back within a while.
bool unansweredOver(int fd, const std::vector<FrameBytes>& frames) {
  std::vector<std::uint8_t> bytes;
  for (const auto& frame : frames) {
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    ADD_FAILURE() << "write to the line failed";
    return false;
  }
  // Any single byte within 200 ms counts as an answer.
  return readBytes(fd, 1, milliseconds(200)).empty();
}

// Pings every 50 ms, as the program does into a silence, until a whole echo comes back.
bool pingUntilEchoOver(int fd) {
  const auto ping = commandFrame(cmd::cmdPing());
  const auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
  std::vector<std::uint8_t> received;
  // A ping goes out on each pass, each wait lasting up to 50 ms; bytes from partial reads
  // accumulate across passes until one frame's worth arrives or kReplyTimeout passes.
  while (received.size() < kFrameSize && std::chrono::steady_clock::now() < deadline) {
    if (::write(fd, ping.data(), ping.size()) != static_cast<ssize_t>(ping.size())) {
      return false;
    }
    const auto more = readBytes(fd, kFrameSize - received.size(), milliseconds(50));
    received.insert(received.end(), more.begin(), more.end());
  }
  if (received.size() < kFrameSize) {
    return false;
  }
  const auto echo = decodeFrame(received.data());
  // Only the first frame received is decoded and checked for the echo marker.
  return echo && (echo->word2 & 0xFFFF) == 0xFF21;
}

TEST(QuelinSimBinary, FallsSilentAfterARestartAndInAHangForAsLongAsAsked) {
  // Restart silence and the hang at the first commit both last 300 ms.
  SimProcess sim({"--restart-ms", "300", "--hang-at-commit", "1", "--hang-ms", "300"});
  const auto path = sim.firstLine(kStartTimeout);
  ASSERT_TRUE(path);
  const int fd = openLine(*path);
  ASSERT_GE(fd, 0);

  // The ping written with the restart falls inside the 300 ms silence, so the 200 ms window stays
  // empty.
  EXPECT_TRUE(unansweredOver(fd, {commandFrame(cmd::cmdRestart()), commandFrame(cmd::cmdPing())}))
      << "a ping right behind a restart is not heard";
  EXPECT_TRUE(pingUntilEchoOver(fd)) << "the instrument is back after the restart";

  // The block itself is still answered; only the commit that follows hangs.
  EXPECT_EQ(exchange(fd, testing::blockFrames(renamedConfiguration()), 1).size(), 1u);
  EXPECT_TRUE(unansweredOver(fd, {commandFrame(testing::commitConfiguration())})) << "it hangs at the first commit";
  EXPECT_TRUE(pingUntilEchoOver(fd)) << "the instrument is back after the hang";
  ::close(fd);
  sim.signal(SIGTERM);
  EXPECT_EQ(sim.wait(kStartTimeout), 0);
}

TEST(QuelinSimBinary, StreamsTheVolumeInputWithItsFaultOrNotAtAll) {
  SimProcess sim({"--pace", "--bad-volume-header-every", "2"});
  const auto path = sim.firstLine(kStartTimeout);
  ASSERT_TRUE(path);
  const int fd = openLine(*path);
  ASSERT_GE(fd, 0);
  const auto request = commandFrame(cmd::cmdSetMode(cmd::kModeVolumeStream));
  ASSERT_EQ(::write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
  // Two sweeps of 33 frames and the third's header, about 0.4 s at the stream's pace.
  const std::size_t frames = 2 * 33 + 1;
  const auto bytes = readBytes(fd, frames * kFrameSize, kReplyTimeout);
  ASSERT_EQ(bytes.size(), frames * kFrameSize);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::uint8_t* frame = bytes.data() + i * kFrameSize;
    const auto decoded = decodeFrame(frame);
    ASSERT_TRUE(decoded) << "frame " << i;
    // A sweep is 33 frames, so indices 0, 33 and 66 are volume headers and every other index is a
    // samples frame.
    if (i % 33 != 0) {
      EXPECT_EQ(classifyIdByte(frame[1]), FrameClass::Samples) << "frame " << i;
      continue;
    }
    ASSERT_EQ(classifyIdByte(frame[1]), FrameClass::VolumeHeader) << "frame " << i;
    const auto word1 = static_cast<std::uint32_t>(decoded->word1);
    // The header counts as well-formed when its top byte is the complement of the byte below it;
    // --bad-volume-header-every 2 spoils only the second header, at index 33.
    const bool refused = (word1 >> 24) != (((word1 >> 16) & 0xFF) ^ 0xFF);
    EXPECT_EQ(refused, i == 33) << "only the second header is refused";
  }
  ::close(fd);
  sim.signal(SIGTERM);
  EXPECT_EQ(sim.wait(kStartTimeout), 0);

  // A second process with streams turned off: the same stream request gets nothing within 300 ms,
  // while a ping is still answered.
  SimProcess quiet({"--no-streams"});
  const auto quietPath = quiet.firstLine(kStartTimeout);
  ASSERT_TRUE(quietPath);
  const int quietFd = openLine(*quietPath);
  ASSERT_GE(quietFd, 0);
  ASSERT_EQ(::write(quietFd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
  EXPECT_TRUE(readBytes(quietFd, kFrameSize, milliseconds(300)).empty()) << "no stream";
  EXPECT_EQ(pingOver(quietFd), kEcho);
  ::close(quietFd);
  quiet.signal(SIGTERM);
  EXPECT_EQ(quiet.wait(kStartTimeout), 0);
}

std::string fileText(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The turn line's numbers: start and end (microseconds), frames and bytes in, frames and bytes out.
std::vector<long> turnNumbers(const std::string& stats) {
  // The leading newline makes the match a line beginning with "turn "; the offset of 6 skips that
  // newline and word.
  const auto at = stats.find("\nturn ");
  std::istringstream line(at == std::string::npos ? std::string{} : stats.substr(at + 6));
  // Six fields, each starting at -1.
  std::vector<long> numbers(6, -1);
  for (long& number : numbers) {
    line >> number;
  }
  return numbers;
}

TEST(QuelinSimBinary, WritesItsTrafficWhenStopped) {
  // The process id in the name keeps concurrent test runs from writing the same file.
  const std::string path = ::testing::TempDir() + "quelin_sim_stats_" + std::to_string(::getpid()) + ".txt";
  SimProcess sim({"--pace", "--stats", path});
  const auto line = sim.firstLine(kStartTimeout);
  ASSERT_TRUE(line);
  const int fd = openLine(*line);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(pingOver(fd), kEcho);
  ::close(fd);
  sim.signal(SIGTERM);
  ASSERT_EQ(sim.wait(kStartTimeout), 0);

  const std::string stats = fileText(path);
  // The file is removed before any check so a failing test leaves nothing behind.
  std::remove(path.c_str());
  // One ping in and one echo out, 13 bytes each, in a single turn.
  for (const char* total : {"frames_in 1\n", "bytes_in 13\n", "frames_out 1\n", "bytes_out 13\n", "turns 1\n"}) {
    EXPECT_NE(stats.find(total), std::string::npos) << total << "in:\n" << stats;
  }
  EXPECT_NE(stats.find(" 0x00 0x0000 0x006f 0x00de 0x014d\n"), std::string::npos) << "the ping opens the turn";
  const std::vector<long> turn = turnNumbers(stats);
  // The turn opens with the ping's first byte, so its start time is 0 microseconds.
  EXPECT_EQ(turn[0], 0) << "times count from the first byte received";
  // The paced echo's last byte leaves twelve byte times after its first.
  EXPECT_GE(turn[1], 3125);
  EXPECT_LT(turn[1], 1000000);
  EXPECT_EQ(std::vector<long>(turn.begin() + 2, turn.end()), (std::vector<long>{1, 13, 1, 13}));
}

TEST(QuelinSimBinary, AStatsFileThatCannotBeWrittenStopsItAtOnce) {
  SimProcess sim({"--stats", "/nonexistent-folder/stats.txt"});
  // An unwritable stats path ends the process with status 1 before it serves a line.
  EXPECT_EQ(sim.wait(kStartTimeout), 1);
  EXPECT_NE(sim.errorOutput(milliseconds(500)).find("--stats: cannot write /nonexistent-folder/stats.txt"),
            std::string::npos);
}

TEST(QuelinSimBinary, UsageErrorsExitWithStatus2AndHelpWith0) {
  // A non-numeric argument is a usage error, status 2, with a message naming the option.
  SimProcess bad({"--drop-every", "many"});
  EXPECT_EQ(bad.wait(kStartTimeout), 2);
  EXPECT_NE(bad.errorOutput(milliseconds(500)).find("--drop-every needs a whole number"), std::string::npos);

  SimProcess help({"--help"});
  EXPECT_EQ(help.firstLine(kStartTimeout), "Usage: quelin-sim [options]");
  EXPECT_EQ(help.wait(kStartTimeout), 0);

  SimProcess version({"--version"});
  EXPECT_EQ(version.firstLine(kStartTimeout).value_or("").rfind("quelin-sim ", 0), 0u);
  EXPECT_EQ(version.wait(kStartTimeout), 0);
}

#if QUELIN_HAVE_RTMIDI
// The program's side of a MIDI conversation with quelin-sim --midi, through the same MIDI
// library the program uses.
class MidiProbe {
 public:
  explicit MidiProbe(const std::string& simName) {
    const auto quiet = [](RtMidiError::Type, const std::string&, void*) {};
    out_.setErrorCallback(quiet);
    in_.setErrorCallback(quiet);
    // The first false keeps SysEx messages, which carry the frames; timing and active-sensing
    // messages are dropped.
    in_.ignoreTypes(false, true, true);
    // Both ports belong to the one client named as asked.
    const int inputOfSim = findPort(out_, simName + ":in");
    const int outputOfSim = findPort(in_, simName + ":out");
    if (inputOfSim >= 0 && outputOfSim >= 0) {
      out_.openPort(static_cast<unsigned>(inputOfSim));
      in_.openPort(static_cast<unsigned>(outputOfSim));
      open_ = true;
    }
  }
  bool open() const { return open_; }

  void send(const FrameBytes& frame) {
    // Each frame is sent as one MIDI message.
    const std::vector<unsigned char> message(frame.begin(), frame.end());
    out_.sendMessage(&message);
  }
  // Messages that arrive within `wait`, until `count` came.
  std::vector<FrameBytes> receive(std::size_t count, milliseconds wait) {
    std::vector<FrameBytes> frames;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::vector<unsigned char> message;
    while (frames.size() < count && std::chrono::steady_clock::now() < deadline) {
      in_.getMessage(&message);
      // An empty message means nothing is queued; a short sleep keeps the poll from spinning until
      // the deadline.
      if (message.empty()) {
        std::this_thread::sleep_for(milliseconds(2));
      } else if (message.size() != kFrameSize) {
        // A message of the wrong size is reported, not kept, and the loop goes on waiting.
        ADD_FAILURE() << "a message of " << message.size() << " bytes";
      } else {
        frames.emplace_back();
        std::copy(message.begin(), message.end(), frames.back().begin());
      }
    }
    return frames;
  }

 private:
  // Linear search by exact port name; -1 when no port matches.
  static int findPort(RtMidi& midi, const std::string& wanted) {
    for (unsigned i = 0; i < midi.getPortCount(); ++i) {
      if (midi.getPortName(i) == wanted) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  RtMidiOut out_{RtMidi::UNIX_JACK, "quelin-sim-test-probe"};
  // Room for a whole chunk of stored data at once.
  RtMidiIn in_{RtMidi::UNIX_JACK, "quelin-sim-test-probe", 1000};
  bool open_ = false;
};

// Waits for quelin-sim --midi to report its client; what it said on standard error when it
// could not, nothing when it runs.
std::string midiSimError(SimProcess& sim, const std::string& name) {
  const auto first = sim.firstLine(kStartTimeout);
  if (!first) {
    const auto error = sim.errorOutput(milliseconds(500));
    // An empty result means the process is serving, so a non-empty text is always an error worth
    // reporting.
    return error.empty() ? "no output" : error;
  }
  // Even a mismatched first line returns empty here after recording the failure, so the test goes
  // on to connect.
  EXPECT_EQ(*first, "midi " + name);
  return {};
}

bool noJackServer(const std::string& error) {
  return error.find("cannot connect to a JACK server") != std::string::npos;
}

// The connection may take a process cycle or two to settle: ping until an echo arrives.
std::vector<FrameBytes> pingUntilEcho(MidiProbe& probe) {
  const auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
  std::vector<FrameBytes> echo;
  while (echo.empty() && std::chrono::steady_clock::now() < deadline) {
    probe.send(commandFrame(cmd::cmdPing()));
    // Each ping waits up to 100 ms for its echo before another is sent.
    echo = probe.receive(1, milliseconds(100));
  }
  return echo;
}

std::string midiSimName(const char* test) {
  // The process id keeps JACK client names distinct between concurrent runs.
  return std::string("quelin-sim-") + test + "-" + std::to_string(::getpid());
}

TEST(QuelinSimBinary, AnswersSysExAsOneJackClient) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the MIDI library's JACK queues are lock-free code that ThreadSanitizer cannot see";
#endif
  const std::string name = midiSimName("echo");
  SimProcess sim({"--midi", name});
  if (const auto error = midiSimError(sim, name); !error.empty()) {
    // Without a JACK server the test is skipped; any other startup error fails it with the
    // simulator's error output.
    if (noJackServer(error)) {
      GTEST_SKIP() << "no JACK server running";
    }
    FAIL() << error;
  }
  MidiProbe probe(name);
  ASSERT_TRUE(probe.open());
  EXPECT_EQ(testing::decodeAll(pingUntilEcho(probe)), kEcho);

  sim.signal(SIGTERM);
  EXPECT_EQ(sim.wait(kStartTimeout), 0);
}

// A block is 256 messages sent at once and a chunk 65 answered at once: neither may overflow a
// queue on the way.
TEST(QuelinSimBinary, CarriesAWholeBlockAndAWholeChunkOverJack) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the MIDI library's JACK queues are lock-free code that ThreadSanitizer cannot see";
#endif
  const std::string name = midiSimName("block");
  SimProcess sim({"--midi", name});
  if (const auto error = midiSimError(sim, name); !error.empty()) {
    if (noJackServer(error)) {
      GTEST_SKIP() << "no JACK server running";
    }
    FAIL() << error;
  }
  MidiProbe probe(name);
  ASSERT_TRUE(probe.open());
  ASSERT_EQ(pingUntilEcho(probe).size(), 1u);

  const auto image = renamedConfiguration();
  // All 256 block messages are sent back to back without waiting, which is the load the queues
  // must take.
  for (const auto& frame : testing::blockFrames(image)) {
    probe.send(frame);
  }
  const auto checksum = testing::decodeAll(probe.receive(1, kReplyTimeout));
  ASSERT_EQ(checksum.size(), 1u);
  EXPECT_EQ(checksum[0].data1 | (checksum[0].data2 << 16), block::blockChecksum(image));
  probe.send(commandFrame(testing::commitConfiguration()));
  EXPECT_EQ(testing::decodeAll(probe.receive(1, kReplyTimeout)).at(0).data1, block::kWritten);

  probe.send(commandFrame(cmd::cmdSetMode(cmd::kModeSendStored, 0xFFFF, 0)));
  // The whole chunk must arrive within kReplyTimeout; fewer than 65 frames means messages were
  // lost on the way.
  const auto chunk = probe.receive(65, kReplyTimeout);
  ASSERT_EQ(chunk.size(), 65u);
  EXPECT_EQ(testing::decodeAll({chunk[0]}).at(0).data1, 0x764F);  // "Ov"
  EXPECT_EQ(classifyIdByte(chunk[64][1]), FrameClass::ChunkEnd);

  sim.signal(SIGTERM);
  EXPECT_EQ(sim.wait(kStartTimeout), 0);
}
#endif

}  // namespace
}  // namespace quelin::sim
