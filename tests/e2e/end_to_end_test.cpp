// The programs together: quelin-sim plays the instrument on a pseudo-terminal or as a JACK MIDI
// client, quelinctl talks to it through the program's core.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>

#include "cli/child_process.h"
#include "e2e/silent_line.h"
#include "link/midi_pair.h"
#include "protocol/frame.h"

namespace quelin {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::SilentLine;

// Upper bound for each quelinctl run. wait() returns an optional, so a child that hangs fails the
// expectation instead of stalling the suite.
constexpr std::chrono::seconds kLimit{30};
// The reply printed for "send 0 0 111 222 333". The fourth field comes back as 65313, not 222, so
// this checks the simulator's answer rather than a plain copy of the request.
const std::string kEchoLine = "0 0 111 65313 333\n";

class EndToEnd : public ::testing::Test {
 protected:
  EndToEnd() {
    // The directory is named after the process id, so test binaries running at once never share
    // it. XDG_CONFIG_HOME points every child at it, so no test reads or writes the user's own
    // configuration.
    configHome_ = fs::temp_directory_path() / ("quelin_e2e_" + std::to_string(::getpid()));
    fs::create_directories(configHome_);
  }
  // A fixture is built and destroyed for each test and the path is the same within one process, so
  // removing the directory here stops one test's saved state from reaching the next.
  ~EndToEnd() override { fs::remove_all(configHome_); }

  ChildProcess::Environment environment() const { return {{"XDG_CONFIG_HOME", configHome_.string()}}; }

  // The arguments are taken by value, so putting the program path in front leaves the caller's
  // vector as it was.
  std::unique_ptr<ChildProcess> quelinctl(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), QUELINCTL_PATH);
    return std::make_unique<ChildProcess>(arguments, environment());
  }

  // quelin-sim on a pseudo-terminal; the slave's path is its first line.
  std::unique_ptr<ChildProcess> startSimulator(std::string& ptyPath, std::vector<std::string> options = {}) const {
    options.insert(options.begin(), QUELIN_SIM_PATH);
    auto sim = std::make_unique<ChildProcess>(options, environment());
    // If no line arrives within 10 s, value_or turns the timeout into an empty path. Every caller
    // checks for that with ASSERT_FALSE before using the port.
    ptyPath = sim->firstLine(std::chrono::seconds(10)).value_or("");
    return sim;
  }

  fs::path configHome_;
};

TEST_F(EndToEnd, HandshakeOverAPseudoTerminal) {
  std::string pty;
  const auto sim = startSimulator(pty);
  ASSERT_FALSE(pty.empty()) << sim->err;
  const auto ctl = quelinctl({"--port", pty, "send", "0", "0", "111", "222", "333"});
  EXPECT_EQ(ctl->wait(kLimit), 0) << ctl->err;
  EXPECT_EQ(ctl->out, kEchoLine);
  EXPECT_EQ(ctl->err, "");

  // The line is free again for the next program.
  const auto again = quelinctl({"--port", pty, "send", "0", "0", "111", "222", "333", "--hex"});
  EXPECT_EQ(again->wait(kLimit), 0) << again->err;
  // The same reply in hex: 111 is 0x006F, 65313 is 0xFF21 and 333 is 0x014D.
  EXPECT_EQ(again->out, "0x00 0x0000 0x006F 0xFF21 0x014D\n");
}

TEST_F(EndToEnd, APortHeldByAnotherProgramIsRefused) {
  std::string pty;
  const auto sim = startSimulator(pty);
  ASSERT_FALSE(pty.empty()) << sim->err;
  // O_NONBLOCK keeps the open from waiting on the terminal, and O_NOCTTY keeps the test from
  // taking the pseudo-terminal as its controlling terminal.
  const int holder = ::open(pty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // The test holds an exclusive advisory lock on the port. quelinctl is expected to find it taken
  // and report the port as absent or busy with status 1.
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  const auto ctl = quelinctl({"--port", pty, "send", "0", "0", "111", "222", "333"});
  EXPECT_EQ(ctl->wait(kLimit), 1);
  EXPECT_EQ(ctl->err, "Port " + pty + " is absent or busy!\n");
  ::close(holder);
}

TEST_F(EndToEnd, TheInstrumentGoingAwayEndsTheReaderWithoutAHang) {
  std::string pty;
  const auto sim = startSimulator(pty);
  ASSERT_FALSE(pty.empty()) << sim->err;
  // --wait 20000 keeps quelinctl reading for 20 s after the echo, so the simulator dies while the
  // reader is still active.
  const auto ctl = quelinctl({"--port", pty, "send", "0", "0", "111", "222", "333", "--wait", "20000"});
  // firstLine yields the line without its newline, so the last character of kEchoLine is cut off
  // before comparing.
  ASSERT_EQ(ctl->firstLine(std::chrono::seconds(10)), kEchoLine.substr(0, kEchoLine.size() - 1)) << ctl->err;
  // SIGKILL gives the simulator no chance to shut down in order; the pseudo-terminal is simply
  // hung up.
  sim->signal(SIGKILL);
  // 15 s is shorter than the 20 s --wait, so exiting in time shows the hangup was detected rather
  // than the wait running out.
  const std::optional<int> status = ctl->wait(std::chrono::seconds(15));
  ASSERT_TRUE(status.has_value()) << "quelinctl hung or crashed after the line went away";
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(ctl->err, "The port went away\n");
}

TEST_F(EndToEnd, InfoReadsTheWholeIdentityOverAPseudoTerminal) {
  std::string pty;
  auto sim = std::make_unique<ChildProcess>(
      std::vector<std::string>{QUELIN_SIM_PATH, "--pace", "--model", "ABCDEFGH", "--serial-name", "Lyra"},
      environment());
  pty = sim->firstLine(std::chrono::seconds(10)).value_or("");
  ASSERT_FALSE(pty.empty()) << sim->err;
  const auto ctl = quelinctl({"--port", pty, "info"});
  EXPECT_EQ(ctl->wait(kLimit), 0) << ctl->err;
  const std::string expectedStart =
      "Model: ABCDEFGH\n"
      "Serial Name: Lyra\n";
  // Only the start of the output is compared exactly. The later lines are found by search, and
  // each pattern starts with a newline so it matches only at the beginning of a line.
  EXPECT_EQ(ctl->out.substr(0, expectedStart.size()), expectedStart) << ctl->out;
  for (const char* line : {"\nFirmware version: 1.5 (rev.3)\n", "\nReference Oscillator 120.00 kHz\n",
                           "\nVolume Attack: \"1\" (\"Low\")\n", "\nName: "}) {
    EXPECT_NE(ctl->out.find(line), std::string::npos) << line << " in\n" << ctl->out;
  }
}

TEST_F(EndToEnd, CommandsGiveUpOnASilentInstrument) {
  std::string pty;
  // With --silent the simulator never answers. Each command must then exit 1 with "Disconnected!"
  // and print nothing to stdout, not even a partial result.
  const auto sim = startSimulator(pty, {"--silent"});
  ASSERT_FALSE(pty.empty()) << sim->err;
  for (const auto& command :
       std::vector<std::vector<std::string>>{{"info"}, {"dac", "pitch", "1", "4095"}, {"voice", "show"}}) {
    std::vector<std::string> arguments = {"--port", pty};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const auto ctl = quelinctl(arguments);
    EXPECT_EQ(ctl->wait(kLimit), 1) << command.front();
    EXPECT_EQ(ctl->err, "Disconnected!\n") << command.front();
    EXPECT_EQ(ctl->out, "") << command.front();
  }
}

// Each lost reply stops the ring; the session shows the silence, handshakes again and goes on.
TEST_F(EndToEnd, InfoAndDacRideOutLostReplies) {
  // dropEvery is passed to the simulator's --drop-every. firstLine is the expected first output
  // line, and lines is the expected count of newlines.
  struct Case {
    std::vector<std::string> command;
    std::string dropEvery;
    std::string firstLine;
    std::size_t lines;
  };
  const Case cases[] = {
      // The twelfth reply is the status reply of the first ring.
      {{"info"}, "12", "Model: QUELIN TM-1", 12},
      {{"dac", "pitch", "1", "4095", "--seconds", "1"}, "5", "Pitch DAC: mode 1 (fixed level), level 4095", 1},
  };
  for (const Case& c : cases) {
    std::string pty;
    // Each case starts its own simulator process, so counting dropped replies begins afresh at
    // that session's first reply.
    const auto sim = startSimulator(pty, {"--drop-every", c.dropEvery});
    ASSERT_FALSE(pty.empty()) << sim->err;
    std::vector<std::string> arguments = {"--port", pty};
    arguments.insert(arguments.end(), c.command.begin(), c.command.end());
    const auto ctl = quelinctl(arguments);
    EXPECT_EQ(ctl->wait(kLimit), 0) << c.command.front() << ": " << ctl->err;
    // find returns npos when there is no newline, and substr then keeps the whole output.
    EXPECT_EQ(ctl->out.substr(0, ctl->out.find('\n')), c.firstLine);
    // The full line count proves the output is complete: all 12 info lines and the single DAC line
    // still appear despite the lost replies.
    EXPECT_EQ(static_cast<std::size_t>(std::count(ctl->out.begin(), ctl->out.end(), '\n')), c.lines) << ctl->out;
  }
}

TEST_F(EndToEnd, TheInstrumentsTextCannotControlTheTerminal) {
  std::string pty;
  // Windows-1252: E9 is e acute, 80 the euro sign, 81 undefined (a C1 control).
  const auto sim = startSimulator(pty, {"--model", "\x1b]0;owned\x07\x1b[2J", "--serial-name", "Caf\xe9\x80\x81"});
  ASSERT_FALSE(pty.empty()) << sim->err;
  const auto ctl = quelinctl({"--port", pty, "info"});
  EXPECT_EQ(ctl->wait(kLimit), 0) << ctl->err;
  // Control bytes must come out as literal \xNN text. E9 and 80 become the UTF-8 sequences C3 A9
  // and E2 82 AC, while 81 has no character and so is also shown as \x81.
  const std::string expectedStart =
      "Model: \\x1b]0;owned\\x07\\x1b[2J\n"
      "Serial Name: Caf\xc3\xa9\xe2\x82\xac\\x81\n";
  EXPECT_EQ(ctl->out.substr(0, expectedStart.size()), expectedStart) << ctl->out;
}

TEST_F(EndToEnd, ARejectedCommandSendsNothing) {
  // The line records whatever quelinctl writes to it. Tests here read that record back through
  // received().
  SilentLine line;
  ASSERT_FALSE(line.path().empty());
  // Each command is malformed in one argument. All of them are expected to be rejected with status
  // 2.
  for (const auto& command : std::vector<std::vector<std::string>>{{"send", "0", "abc", "0", "0", "0"},
                                                                   {"send", "0", "0", "0"},
                                                                   {"dac", "pitch", "1", "5000"},
                                                                   {"dac", "volume", "2", "7"},
                                                                   {"dac", "volume", "1", "--seconds", "0"},
                                                                   {"voice", "select", "12"},
                                                                   {"voice", "set", "0", "1"},
                                                                   {"voice", "rename", "\xe6\x97\xa5"},
                                                                   {"config", "load"}}) {
    std::vector<std::string> arguments = {"--port", line.path()};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const auto ctl = quelinctl(arguments);
    // The last argument is printed as the label, since it is usually the one that differs between
    // cases.
    EXPECT_EQ(ctl->wait(kLimit), 2) << command.back();
    // An empty record means not even handshake bytes were written, so arguments are checked before
    // the port is opened.
    EXPECT_EQ(line.received(), std::vector<std::uint8_t>{}) << command.back() << " reached the line";
  }
}

TEST_F(EndToEnd, AValueTooBigIsSentAsTheWindowSendsIt) {
  SilentLine line;
  ASSERT_FALSE(line.path().empty());
  // 70000 is 0x11170, and keeping its low 16 bits gives 0x1170, which is 4464. 0x10001 keeps
  // 0x0001. --wait 50 keeps the run short because the line never replies.
  const auto ctl = quelinctl({"--port", line.path(), "send", "0", "70000", "0x10001", "0", "0", "--wait", "50"});
  EXPECT_EQ(ctl->wait(kLimit), 0) << ctl->err;
  EXPECT_EQ(ctl->err,
            "quelinctl: warning: D1 70000 does not fit in 16 bits; 4464 (0x1170) is sent\n"
            "quelinctl: warning: D2 0x10001 does not fit in 16 bits; 1 (0x0001) is sent\n"
            "quelinctl: no reply within 50 ms\n");
  const std::vector<std::uint8_t> sent = line.received();
  const FrameBytes frame = encodeFrame(0, wordFromHalves(4464, 1), 0);
  // The frame is searched for anywhere in the recorded bytes, because other traffic may come
  // before it.
  EXPECT_NE(std::search(sent.begin(), sent.end(), frame.begin(), frame.end()), sent.end());
}

TEST_F(EndToEnd, HandshakeOverJackMidi) {
  // The test is skipped, not failed, when no JACK server is running.
  if (MidiService::availableApi() != MidiApi::Jack) {
    GTEST_SKIP() << "no JACK server running (start one with: jackd --no-realtime -d dummy)";
  }
  // The process id makes the client name unique among test runs sharing one JACK server.
  const std::string client = "QuelinE2E" + std::to_string(::getpid());
  ChildProcess sim({QUELIN_SIM_PATH, "--midi", client}, environment());
  ASSERT_EQ(sim.firstLine(std::chrono::seconds(10)), "midi " + client) << sim.err;

  const auto ports = quelinctl({"ports"});
  EXPECT_EQ(ports->wait(kLimit), 0);
  // quelinctl lists the client as "MIDI <client>", while the simulator announces it as "midi
  // <client>".
  EXPECT_NE(ports->out.find("MIDI " + client + "\n"), std::string::npos) << ports->out;
  EXPECT_EQ(ports->err, "");

  const auto ctl = quelinctl({"--port", "MIDI " + client, "send", "0", "0", "111", "222", "333", "--wait", "2000"});
  EXPECT_EQ(ctl->wait(kLimit), 0) << ctl->err;
  EXPECT_EQ(ctl->out, kEchoLine);

  std::string lowerCase = "midi " + client;
  // Each byte goes to tolower as unsigned char, so bytes above 0x7F do not reach it as negative
  // values.
  std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // A lowercased name must still select the port, so matching port names ignores case.
  const auto anyCase = quelinctl({"--port", lowerCase, "send", "0", "0", "111", "222", "333", "--wait", "2000"});
  EXPECT_EQ(anyCase->wait(kLimit), 0) << anyCase->err;
  EXPECT_EQ(anyCase->out, kEchoLine);

  const std::string gone = "MIDI " + client + "Gone";
  const auto missing = quelinctl({"--port", gone, "send", "0", "0", "111", "222", "333"});
  // An unknown port name counts as a usage error (status 2, with a --help hint), not as a busy
  // port (status 1).
  EXPECT_EQ(missing->wait(kLimit), 2);
  EXPECT_EQ(missing->err, "quelinctl: Port " + gone +
                              " is not in the port list (quelinctl ports lists them)\nTry 'quelinctl --help'.\n");
  // SIGTERM lets the simulator shut down normally, which it must signal with exit status 0.
  sim.signal(SIGTERM);
  EXPECT_EQ(sim.wait(std::chrono::seconds(10)), 0);
}

}  // namespace
}  // namespace quelin
