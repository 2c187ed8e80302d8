/*
 * Drives SerialLine over a pseudo-terminal pair: the open itself, the line settings it applies,
 * exclusive hold, refusal of anything but a terminal, following links, and failure reports through
 * injected termios calls. It also covers back-pressure when the far end stops reading, hang-up and
 * interrupt. An open returns the line, or null on failure, together with an error and a list of
 * notices. Failing to read or apply line parameters refuses the open, while time-out failures only
 * add a notice. Tests that inject calls keep counts or records in globals, so they reset those
 * before each open.
 */
#include "link/serial_line.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "link/termios_calls.h"
#include "protocol/frame.h"
#include "support/pty_pair.h"

namespace quelin {
namespace {

using testing::PtyPair;

// Copies the frame so it can be compared with what the far end reads.
std::vector<std::uint8_t> bytesOf(const FrameBytes& frame) {
  return {frame.begin(), frame.end()};
}

TEST(SerialLine, CarriesFramesBothWaysOnAPseudoTerminal) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialOpenResult opened = SerialLine::open(pty.slavePath());
  ASSERT_NE(opened.line, nullptr);
  EXPECT_EQ(opened.error, SerialError::None);
  EXPECT_TRUE(opened.notices.empty());

  const FrameBytes ping = encodeFrame(0, 111 << 16, (333 << 16) | 222);
  EXPECT_EQ(opened.line->send(ping), SendOutcome::Taken);
  EXPECT_EQ(pty.read(kFrameSize), bytesOf(ping));

  // Bytes from the far end come back unchanged and unframed, so a read returns Data with a count
  // of 3.
  pty.write({0xF0, 0x01, 0x02});
  std::uint8_t buffer[16] = {};
  const auto result = opened.line->read(buffer, sizeof buffer, std::chrono::seconds(5));
  ASSERT_EQ(result.status, ByteSource::ReadStatus::Data);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + result.count), (std::vector<std::uint8_t>{0xF0, 0x01, 0x02}));
}

// What another program left on the line: the opposite of every setting the program needs that
// a pseudo-terminal keeps (it forces eight bits without parity itself).
void leaveTheLineSetOtherwise(const std::string& path) {
  // This second descriptor is opened without becoming the controlling terminal and without
  // blocking, so it can set the line as another program might. The read-back check shows the
  // pseudo-terminal keeps these settings. That means the later expectations prove SerialLine
  // cleared them itself.
  const int other = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);
  termios settings{};
  ASSERT_EQ(::tcgetattr(other, &settings), 0);
  ::cfsetispeed(&settings, B9600);
  ::cfsetospeed(&settings, B9600);
  settings.c_cflag |= CSTOPB | CRTSCTS;
  settings.c_lflag |= ICANON | ECHO | ISIG;
  settings.c_iflag |= IXON | IXOFF;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  ASSERT_EQ(::tcsetattr(other, TCSANOW, &settings), 0);
  ASSERT_EQ(::tcgetattr(other, &settings), 0);
  ASSERT_EQ(settings.c_cflag & (CSTOPB | CRTSCTS), static_cast<tcflag_t>(CSTOPB | CRTSCTS))
      << "the terminal keeps what it was given";
  ::close(other);
}

TEST(SerialLine, SetsTheLineUp) {
  struct Case {
    const char* what;
    bool setOtherwiseFirst;
  };
  // Both a fresh line and one set otherwise must end at 38400 baud, 8N1, with no flow control and
  // no canonical mode, echo or signals. VMIN 0 with VTIME 2 makes a read return after at most 0.2
  // s even when no byte arrives.
  for (const Case& c : {Case{"a fresh line", false}, Case{"a line another program set otherwise", true}}) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    if (c.setOtherwiseFirst) {
      leaveTheLineSetOtherwise(pty.slavePath());
    }
    SerialOpenResult opened = SerialLine::open(pty.slavePath());
    ASSERT_NE(opened.line, nullptr) << c.what;
    const int probe = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(probe, 0) << "an administrator may still look at a line held exclusively";
    termios settings{};
    ASSERT_EQ(::tcgetattr(probe, &settings), 0);
    ::close(probe);
    EXPECT_EQ(::cfgetospeed(&settings), B38400) << c.what;
    EXPECT_EQ(::cfgetispeed(&settings), B38400) << c.what;
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8)) << c.what;
    EXPECT_EQ(settings.c_cflag & PARENB, 0u) << c.what << ": no parity";
    EXPECT_EQ(settings.c_cflag & CSTOPB, 0u) << c.what << ": one stop bit";
    EXPECT_EQ(settings.c_cflag & CRTSCTS, 0u) << c.what;
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u) << c.what;
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u) << c.what;
    EXPECT_EQ(settings.c_cc[VMIN], 0) << c.what;
    EXPECT_EQ(settings.c_cc[VTIME], 2) << c.what;
  }
}

// A second open fails with AbsentOrBusy while the first line is held, and works again once the
// first one's scope ends. A descriptor holding flock LOCK_EX also makes the open fail.
TEST(SerialLine, IsHeldExclusively) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  {
    SerialOpenResult first = SerialLine::open(pty.slavePath());
    ASSERT_NE(first.line, nullptr);
    SerialOpenResult second = SerialLine::open(pty.slavePath());
    EXPECT_EQ(second.line, nullptr);
    EXPECT_EQ(second.error, SerialError::AbsentOrBusy);
  }
  EXPECT_NE(SerialLine::open(pty.slavePath()).line, nullptr) << "free again once the first one closed";

  // Another program that locks the line keeps it.
  const int other = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(SerialLine::open(pty.slavePath()).error, SerialError::AbsentOrBusy);
  ::close(other);
}

TEST(SerialLine, OpensOnlySerialLines) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quelin_serial_line_test_file";
  std::ofstream(file) << "not a device";
  // /dev/null and /dev/zero are character devices but not terminals. A plain file, a missing path,
  // a directory and an empty path are refused with the same error.
  for (const std::string& path : {std::string("/dev/null"), std::string("/dev/zero"), file.string(),
                                  std::string("/dev/does-not-exist"), std::string("/dev"), std::string("")}) {
    const SerialOpenResult opened = SerialLine::open(path);
    EXPECT_EQ(opened.line, nullptr) << path;
    EXPECT_EQ(opened.error, SerialError::AbsentOrBusy) << path;
  }
  std::filesystem::remove(file);
}

TEST(SerialLine, FollowsLinksToTheDevice) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  const std::filesystem::path link = std::filesystem::temp_directory_path() / "quelin_serial_line_test_link";
  std::filesystem::remove(link);
  // The open goes through a symbolic link to the pseudo-terminal.
  std::filesystem::create_symlink(pty.slavePath(), link);
  EXPECT_NE(SerialLine::open(link.string()).line, nullptr);
  std::filesystem::remove(link);
}

// Terminal calls that fail on the n-th call of one kind.
int gGetCalls = 0;
int gSetCalls = 0;
int gFailGetOn = 0;
int gFailSetOn = 0;
// Each call raises its count and returns −1 when the count equals the chosen number. Since counts
// start at 1, a chosen number of 0 never fails.
int failingGet(int fd, termios* settings) {
  return ++gGetCalls == gFailGetOn ? -1 : ::tcgetattr(fd, settings);
}
int failingSet(int fd, int when, const termios* settings) {
  return ++gSetCalls == gFailSetOn ? -1 : ::tcsetattr(fd, when, settings);
}

TEST(SerialLine, ReportsEachFailingSetUpStep) {
  struct Case {
    const char* what;
    int failGetOn;
    int failSetOn;
    bool opens;
    SerialError error;
    std::vector<SerialNotice> notices;
  };
  // The first get and set calls concern line settings, whose failure refuses the open. The second
  // ones concern time-outs, whose failure still opens the line but adds a notice.
  const Case cases[] = {
      {"line settings cannot be read", 1, 0, false, SerialError::CantGetParameters, {}},
      {"line settings cannot be applied", 0, 1, false, SerialError::CantSetParameters, {}},
      {"time-outs cannot be read", 2, 0, true, SerialError::None, {SerialNotice::CantGetTimeouts}},
      {"time-outs cannot be applied", 0, 2, true, SerialError::None, {SerialNotice::CantSetTimeouts}},
  };
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  for (const auto& c : cases) {
    // Counters restart for each case, so the chosen call number counts from this open.
    gGetCalls = gSetCalls = 0;
    gFailGetOn = c.failGetOn;
    gFailSetOn = c.failSetOn;
    SerialOpenResult opened = SerialLine::open(pty.slavePath(), TermiosCalls{failingGet, failingSet});
    EXPECT_EQ(opened.line != nullptr, c.opens) << c.what;
    EXPECT_EQ(opened.error, c.error) << c.what;
    EXPECT_EQ(opened.notices, c.notices) << c.what;
  }
  EXPECT_NE(SerialLine::open(pty.slavePath()).line, nullptr) << "a failed open leaves the line free";
}

// Terminal calls that first show the line as another program may have left a real serial port,
// with parity, two stop bits and seven data bits (a pseudo-terminal cannot hold those), and keep
// what the program asks for.
std::vector<termios> gAskedFor;
int getOddLine(int fd, termios* settings) {
  const int result = ::tcgetattr(fd, settings);
  // Only the first get, made before any set is recorded, reports 7 data bits, odd parity and two
  // stop bits. Every set is recorded and then applied for real.
  if (gAskedFor.empty()) {
    settings->c_cflag = (settings->c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS7 | PARENB | PARODD | CSTOPB;
  }
  return result;
}
int recordingSet(int fd, int when, const termios* settings) {
  gAskedFor.push_back(*settings);
  return ::tcsetattr(fd, when, settings);
}

TEST(SerialLine, AsksForEightBitsNoParityOneStopBitWhateverTheLineHeld) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  gAskedFor.clear();
  SerialOpenResult opened = SerialLine::open(pty.slavePath(), TermiosCalls{getOddLine, recordingSet});
  ASSERT_NE(opened.line, nullptr);
  ASSERT_FALSE(gAskedFor.empty());
  // Every requested setting must use CS8 with no parity and one stop bit, so the open has to
  // overwrite what it read rather than keep it.
  for (const termios& asked : gAskedFor) {
    EXPECT_EQ(asked.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(asked.c_cflag & PARENB, 0u) << "no parity";
    EXPECT_EQ(asked.c_cflag & CSTOPB, 0u) << "one stop bit";
  }
}

// Nobody reads the master, so sends eventually return TimedOut; the cap of 100000 frames ends the
// loop if that never happens. A nonzero backlog shows that bytes of a partly written frame are
// kept.
TEST(SerialLine, AStalledLineTimesOutWithoutTearingFrames) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialOpenResult opened = SerialLine::open(pty.slavePath());
  ASSERT_NE(opened.line, nullptr);
  auto& line = static_cast<SerialLine&>(*opened.line);

  // Nobody reads the far end: the line fills up and a send gives up after the write limit.
  std::int32_t sent = 0;
  SendOutcome outcome = SendOutcome::Taken;
  while (outcome == SendOutcome::Taken && sent < 100000) {
    outcome = line.send(encodeFrame(0, sent, 0));
    ++sent;
  }
  ASSERT_EQ(outcome, SendOutcome::TimedOut);
  EXPECT_GT(line.backlog(), 0u);

  // Once the far end reads again, the held-back bytes go first and every frame arrives whole.
  std::vector<std::uint8_t> wire = pty.drain();
  for (int i = 0; i < 1000 && line.backlog() > 0; ++i) {
    // Sends may still time out while the backlog drains, but they must not fail.
    EXPECT_NE(line.send(encodeFrame(0, sent, 0)), SendOutcome::Failed);
    ++sent;
    const std::vector<std::uint8_t> more = pty.drain();
    wire.insert(wire.end(), more.begin(), more.end());
  }
  EXPECT_EQ(line.backlog(), 0u);
  // The wire must split into whole 13-byte frames whose word1 values run 0, 1, 2 and so on with no
  // gap. The final count equals sent, which includes the frame that timed out.
  ASSERT_EQ(wire.size() % kFrameSize, 0u);
  std::int32_t expected = 0;
  for (std::size_t at = 0; at < wire.size(); at += kFrameSize) {
    const auto frame = decodeFrame(wire.data() + at);
    ASSERT_TRUE(frame.has_value()) << "frame " << expected;
    EXPECT_EQ(frame->word1, expected);
    ++expected;
  }
  EXPECT_EQ(expected, sent) << "a frame held back is sent late, never lost";
}

TEST(SerialLine, NoticesWhenTheOtherEndHangsUp) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialOpenResult opened = SerialLine::open(pty.slavePath());
  ASSERT_NE(opened.line, nullptr);
  // Closing the master makes the next read report HungUp and the next send Failed.
  pty.closeMaster();
  std::uint8_t buffer[16];
  EXPECT_EQ(opened.line->read(buffer, sizeof buffer, std::chrono::seconds(5)).status, ByteSource::ReadStatus::HungUp);
  EXPECT_EQ(opened.line->send(encodeFrame(0, 0, 0)), SendOutcome::Failed);
}

TEST(SerialLine, InterruptEndsAWait) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialOpenResult opened = SerialLine::open(pty.slavePath());
  ASSERT_NE(opened.line, nullptr);
  // An interrupt made before the read still ends it, returning Idle instead of waiting out 30
  // seconds.
  opened.line->interrupt();
  std::uint8_t buffer[16];
  EXPECT_EQ(opened.line->read(buffer, sizeof buffer, std::chrono::seconds(30)).status, ByteSource::ReadStatus::Idle);
}

}  // namespace
}  // namespace quelin
