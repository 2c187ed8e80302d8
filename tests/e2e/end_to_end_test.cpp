// The programs together: quelin-sim plays the instrument on a pseudo-terminal or as a JACK MIDI
// client, quelinctl talks to it through the program's core.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "cli/child_process.h"
#include "link/midi_pair.h"

namespace quelin {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;

constexpr std::chrono::seconds kLimit{30};
const std::string kEchoLine = "0 0 111 65313 333\n";

class EndToEnd : public ::testing::Test {
 protected:
  EndToEnd() {
    configHome_ = fs::temp_directory_path() / ("quelin_e2e_" + std::to_string(::getpid()));
    fs::create_directories(configHome_);
  }
  ~EndToEnd() override { fs::remove_all(configHome_); }

  ChildProcess::Environment environment() const { return {{"XDG_CONFIG_HOME", configHome_.string()}}; }

  std::unique_ptr<ChildProcess> quelinctl(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), QUELINCTL_PATH);
    return std::make_unique<ChildProcess>(arguments, environment());
  }

  // quelin-sim on a pseudo-terminal; the slave's path is its first line.
  std::unique_ptr<ChildProcess> startSimulator(std::string& ptyPath) const {
    auto sim = std::make_unique<ChildProcess>(std::vector<std::string>{QUELIN_SIM_PATH}, environment());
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
  EXPECT_EQ(again->out, "0x00 0x0000 0x006F 0xFF21 0x014D\n");
}

TEST_F(EndToEnd, APortHeldByAnotherProgramIsRefused) {
  std::string pty;
  const auto sim = startSimulator(pty);
  ASSERT_FALSE(pty.empty()) << sim->err;
  const int holder = ::open(pty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(holder, 0);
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
  const auto ctl = quelinctl({"--port", pty, "send", "0", "0", "111", "222", "333", "--wait", "20000"});
  ASSERT_EQ(ctl->firstLine(std::chrono::seconds(10)), kEchoLine.substr(0, kEchoLine.size() - 1)) << ctl->err;
  sim->signal(SIGKILL);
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
  EXPECT_EQ(ctl->out.substr(0, expectedStart.size()), expectedStart) << ctl->out;
  for (const char* line : {"\nFirmware version: 1.5 (rev.3)\n", "\nReference Oscillator 120.00 kHz\n",
                           "\nVolume Attack: \"1\" (\"Low\")\n", "\nName: "}) {
    EXPECT_NE(ctl->out.find(line), std::string::npos) << line << " in\n" << ctl->out;
  }
}

TEST_F(EndToEnd, InfoGivesUpOnASilentInstrument) {
  auto sim = std::make_unique<ChildProcess>(std::vector<std::string>{QUELIN_SIM_PATH, "--silent"}, environment());
  const std::string pty = sim->firstLine(std::chrono::seconds(10)).value_or("");
  ASSERT_FALSE(pty.empty()) << sim->err;
  const auto ctl = quelinctl({"--port", pty, "info"});
  EXPECT_EQ(ctl->wait(kLimit), 1);
  EXPECT_EQ(ctl->err, "Disconnected!\n");
  EXPECT_EQ(ctl->out, "");
}

TEST_F(EndToEnd, HandshakeOverJackMidi) {
  if (MidiService::availableApi() != MidiApi::Jack) {
    GTEST_SKIP() << "no JACK server running (start one with: jackd --no-realtime -d dummy)";
  }
  const std::string client = "QuelinE2E" + std::to_string(::getpid());
  ChildProcess sim({QUELIN_SIM_PATH, "--midi", client}, environment());
  ASSERT_EQ(sim.firstLine(std::chrono::seconds(10)), "midi " + client) << sim.err;

  const auto ports = quelinctl({"ports"});
  EXPECT_EQ(ports->wait(kLimit), 0);
  EXPECT_NE(ports->out.find("MIDI " + client + "\n"), std::string::npos) << ports->out;
  EXPECT_EQ(ports->err, "");

  const auto ctl = quelinctl({"--port", "MIDI " + client, "send", "0", "0", "111", "222", "333", "--wait", "2000"});
  EXPECT_EQ(ctl->wait(kLimit), 0) << ctl->err;
  EXPECT_EQ(ctl->out, kEchoLine);

  const auto missing = quelinctl({"--port", "MIDI " + client + "Gone", "send", "0", "0", "111", "222", "333"});
  EXPECT_EQ(missing->wait(kLimit), 1);
  EXPECT_EQ(missing->err, "The port is absent or busy!\n");
  sim.signal(SIGTERM);
  EXPECT_EQ(sim.wait(std::chrono::seconds(10)), 0);
}

}  // namespace
}  // namespace quelin
