// The protocol trace of quelinctl against quelin-sim on a pseudo-terminal: the handshake's
// frames in both directions, named and in order, and the note on a frame the line damaged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "e2e/simulator_session.h"

namespace quelin {
namespace {

constexpr std::chrono::seconds kLimit{30};

// One frame line of the trace: its time, "> name" or "< name", and the whole line.
struct TraceLine {
  double milliseconds;
  std::string frame;
  std::string text;
};

std::vector<TraceLine> frameLines(const std::string& trace) {
  std::vector<TraceLine> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    TraceLine parsed{0, "", line};
    std::string direction;
    std::string name;
    if (line.empty() || line[0] == '#' || !(words >> parsed.milliseconds >> direction >> name) || direction == "!") {
      continue;
    }
    parsed.frame = direction + " " + name;
    lines.push_back(parsed);
  }
  return lines;
}

// Where `wanted` starts as consecutive frames of the trace, or the trace's size.
std::size_t findFrames(const std::vector<TraceLine>& lines, const std::vector<std::string>& wanted) {
  const auto start = std::search(lines.begin(), lines.end(), wanted.begin(), wanted.end(),
                                 [](const TraceLine& line, const std::string& frame) { return line.frame == frame; });
  return static_cast<std::size_t>(start - lines.begin());
}

std::string allOf(const std::vector<TraceLine>& lines) {
  std::string text;
  for (const TraceLine& line : lines) {
    text += line.text + "\n";
  }
  return text;
}

class ProtocolTrace : public testing::SimulatorSession {
 protected:
  ProtocolTrace() : SimulatorSession("quelin_e2e_trace", kLimit) {}
};

TEST_F(ProtocolTrace, TheHandshakeIsTracedInBothDirectionsInOrder) {
  std::string pty;
  const auto sim = startSimulator(pty);
  ASSERT_FALSE(pty.empty()) << sim->err;
  const std::string trace = file("trace.txt");
  const Run info = quelinctl({"--port", pty, "--trace", trace, "info"});
  ASSERT_EQ(info.status, 0) << info.err;

  const std::vector<TraceLine> lines = frameLines(fileBytes(trace));
  ASSERT_FALSE(lines.empty());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_GE(lines[i].milliseconds, lines[i - 1].milliseconds) << lines[i].text;
  }
  // Start-up announces the idle mode; closing sets it again.
  EXPECT_EQ(lines.front().frame, "> cmdSetMode") << allOf(lines);
  const auto lastSent =
      std::find_if(lines.rbegin(), lines.rend(), [](const TraceLine& line) { return line.frame.front() == '>'; });
  EXPECT_EQ(lastSent->frame, "> cmdSetMode");

  // The echo of the ping, answered with the two halves of the model text.
  const std::size_t echo = findFrames(lines, {"< reply", "> cmdReadModel", "< reply", "> cmdReadModel"});
  ASSERT_LT(echo, lines.size()) << allOf(lines);
  EXPECT_NE(lines[echo].text.find(" 0x0000 0x006F 0xFF21 0x014D "), std::string::npos) << lines[echo].text;
  EXPECT_NE(lines[echo + 1].text.find(" 0x001F 0x0000 0x0000 0x0000 "), std::string::npos) << lines[echo + 1].text;
  EXPECT_NE(lines[echo + 3].text.find(" 0x001F 0x0008 0x0000 0x0000 "), std::string::npos) << lines[echo + 3].text;
  const auto ping = std::find_if(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(echo),
                                 [](const TraceLine& line) { return line.frame == "> cmdPing"; });
  ASSERT_NE(ping, lines.begin() + static_cast<std::ptrdiff_t>(echo)) << allOf(lines);
  EXPECT_NE(ping->text.find(" 0x0000 0x006F 0x00DE 0x014D  F0 "), std::string::npos) << ping->text;
  EXPECT_EQ(ping->text.find(" ! "), std::string::npos) << "nothing went wrong: " << ping->text;
}

TEST_F(ProtocolTrace, AFrameWithABadChecksumIsNotedAsRefused) {
  std::string pty;
  const auto sim = startSimulator(pty, {"--corrupt-every", "3"});
  ASSERT_FALSE(pty.empty()) << sim->err;
  const std::string trace = file("trace.txt");
  // The third reply is damaged: the echo of this ping, after the answers to start-up's and the
  // Misc page's idle mode.
  quelinctl({"--port", pty, "--trace", trace, "send", "0", "0", "111", "222", "333"});

  const std::vector<TraceLine> lines = frameLines(fileBytes(trace));
  const auto refused = std::find_if(lines.begin(), lines.end(), [](const TraceLine& line) {
    return line.frame == "< reply" && line.text.ends_with(" ! refused: bad checksum");
  });
  ASSERT_NE(refused, lines.end()) << allOf(lines);
  const auto accepted = std::count_if(lines.begin(), lines.end(), [](const TraceLine& line) {
    return line.frame == "< reply" && line.text.find(" ! ") == std::string::npos;
  });
  EXPECT_GT(accepted, 0) << "the other replies are taken";
}

}  // namespace
}  // namespace quelin
