/*
 * Tests PortManager, which lists ports, opens one by its list text, installs it on the session's
 * link and closes it again. The fixture gives it fake transports that log each open, send and
 * close into a LineLog, and a manual clock. Texts starting with "MIDI " open MIDI ports, device
 * paths and COM names open serial ports, and the demo name opens a scripted line; other texts open
 * nothing. keepOpen, called repeatedly, looks at a vanished port only once per kReopenIntervalMs:
 * it releases the port, then tries quietly to reopen it by the same name. The last tests use the
 * real system transports on a pseudo-terminal.
 */
#include "link/port_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "link/demo_port_name.h"
#include "protocol/frame.h"
#include "support/fakes.h"
#include "support/link_fakes.h"
#include "support/pty_pair.h"
#include "support/wait_for.h"

namespace quelin {
namespace {

using testing::FakeTransports;
using testing::LineLog;

using testing::waitFor;

class PortManagerTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before ownership moves into the manager, so tests can set errors and
  // reach opened lines through it. It stays valid as long as ports lives.
  PortManagerTest() {
    auto transports = std::make_unique<FakeTransports>(log);
    fake = transports.get();
    ports = std::make_unique<PortManager>(std::move(transports), clock);
  }
  // Runs before any member is destroyed, so the port is released while the session state it was
  // installed on still exists.
  ~PortManagerTest() override { ports->closeCurrent(state); }

  std::shared_ptr<LineLog> log = std::make_shared<LineLog>();
  FakeTransports* fake = nullptr;
  testing::ManualClock clock;
  SessionState state;
  std::unique_ptr<PortManager> ports;
};

// Twelve serial devices are offered but only the first ten are listed, giving 2 MIDI + 10 serial +
// 1 demo = 13 entries, in that order.
TEST_F(PortManagerTest, ListsMidiThenAtMostTenSerialDevicesThenTheDemo) {
  fake->midi = {"Theremin", "Box"};
  for (int i = 0; i < 12; ++i) {
    fake->serial.push_back("/dev/ttyUSB" + std::to_string(i));
  }
  const std::vector<std::string> entries = ports->listEntries();
  ASSERT_EQ(entries.size(), 2u + 10u + 1u);
  EXPECT_EQ(entries[0], "MIDI Theremin");
  EXPECT_EQ(entries[1], "MIDI Box");
  EXPECT_EQ(entries[2], "/dev/ttyUSB0");
  EXPECT_EQ(entries[11], "/dev/ttyUSB9");
  EXPECT_EQ(entries[12], kDemoPortName);
}

TEST_F(PortManagerTest, AMachineWithoutPortsListsNothingAndOpensNothing) {
  // A default-constructed manager has no transports, so every open fails with a message and
  // nothing is installed.
  PortManager none;
  EXPECT_TRUE(none.listEntries().empty());
  for (const std::string& name : {std::string("/dev/ttyUSB0"), std::string("MIDI X"), std::string(kDemoPortName)}) {
    const PortOpenResult result = none.open(name, OpenVariant::FromList, state);
    EXPECT_FALSE(result.opened) << name;
    EXPECT_FALSE(result.failure.empty()) << name;
  }
  EXPECT_EQ(state.link.portKind.load(), PortKind::None);
}

TEST_F(PortManagerTest, MessagesOfFailedOpens) {
  struct Case {
    const char* what;
    std::string name;
    OpenVariant variant;
    SerialError serialError;
    MidiError midiError;
    std::string portText;
    std::string failure;
  };
  // portText is what the message names, which need not be the text given: "MIDI  Box " comes back
  // as "MIDI Box". A missing MIDI output reads differently at start-up than from the list.
  const Case cases[] = {
      {"COM name", "COM12345", OpenVariant::FromList, SerialError::None, MidiError::None, "COM0",
       "Port COM0 is absent or busy!"},
      {"COM name at start-up", "COM3", OpenVariant::Startup, SerialError::None, MidiError::None, "COM3",
       "Port COM3 is absent or busy!"},
      {"busy device", "/dev/ttyUSB0", OpenVariant::FromList, SerialError::AbsentOrBusy, MidiError::None, "/dev/ttyUSB0",
       "Port /dev/ttyUSB0 is absent or busy!"},
      {"settings unreadable", "/dev/ttyUSB0", OpenVariant::FromList, SerialError::CantGetParameters, MidiError::None,
       "/dev/ttyUSB0", "Can't get COM port parameters"},
      {"settings refused", "/dev/ttyUSB0", OpenVariant::Startup, SerialError::CantSetParameters, MidiError::None,
       "/dev/ttyUSB0", "Can't set COM port parameters"},
      {"MIDI output missing, from the list", "MIDI  Box ", OpenVariant::FromList, SerialError::None,
       MidiError::OutputAbsentOrBusy, "MIDI Box", "MIDI port is absent or busy!"},
      {"MIDI output missing, at start-up", "MIDI Box", OpenVariant::Startup, SerialError::None,
       MidiError::OutputAbsentOrBusy, "MIDI Box", "The port is absent or busy!"},
      {"MIDI without input", "MIDI Box", OpenVariant::FromList, SerialError::None, MidiError::NoInput, "MIDI Box",
       "No input MIDI port!"},
      {"MIDI input busy", "MIDI Box", OpenVariant::Startup, SerialError::None, MidiError::InputAbsentOrBusy, "MIDI Box",
       "Input MIDI port is absent or busy!"},
  };
  // One manager serves every case, so each failure must also leave no port installed for the next
  // case to inherit.
  for (const auto& c : cases) {
    fake->serialError = c.serialError;
    fake->midiError = c.midiError;
    const PortOpenResult result = ports->open(c.name, c.variant, state);
    EXPECT_FALSE(result.opened) << c.what;
    EXPECT_EQ(result.portText, c.portText) << c.what;
    EXPECT_EQ(result.failure, c.failure) << c.what;
    EXPECT_EQ(state.link.portKind.load(), PortKind::None) << c.what;
    EXPECT_EQ(state.link.port(), nullptr) << c.what;
  }
}

// The empty text, a path without /dev/, and free text are family Other. They give no failure
// message and reach no transport, so the log stays empty.
TEST_F(PortManagerTest, TextsThatNameNoPortOpenNothingQuietly) {
  for (const char* name : {"", "ttyUSB0", "Something else"}) {
    const PortOpenResult result = ports->open(name, OpenVariant::FromList, state);
    EXPECT_EQ(result.family, PortFamily::Other);
    EXPECT_FALSE(result.opened);
    EXPECT_TRUE(result.failure.empty());
  }
  EXPECT_TRUE(log->events.empty());
}

// The start-up open looks for the input first. Opening from the list closes the current port
// before opening again, hence the close between the two opens.
TEST_F(PortManagerTest, MidiLooksForTheInputFirstOnlyAtStartUp) {
  ports->open("MIDI Box", OpenVariant::Startup, state);
  ports->open("MIDI Box", OpenVariant::FromList, state);
  EXPECT_EQ(log->events, (std::vector<std::string>{"open MIDI Box (input first)", "close MIDI Box", "open MIDI Box"}));
  EXPECT_EQ(state.link.portKind.load(), PortKind::Midi);
}

TEST_F(PortManagerTest, AnOpenPortTakesTheFramesAndClosingReleasesIt) {
  // Timeout notices are not failures: the port still opens, and each notice comes back as a text
  // in result.notices.
  fake->serialNotices = {SerialNotice::CantGetTimeouts, SerialNotice::CantSetTimeouts};
  const PortOpenResult result = ports->open("/dev/ttyUSB0", OpenVariant::FromList, state);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.notices, (std::vector<std::string>{"Can't get time parameters of COM port",
                                                      "Can't set time parameters of COM port"}));
  EXPECT_EQ(state.link.portKind.load(), PortKind::Serial);
  ASSERT_NE(state.link.port(), nullptr);
  // A send through the installed port reaches the fake transport, which logs it between the open
  // and the close.
  EXPECT_EQ(state.link.port()->send(encodeFrame(0, 1, 2)), SendOutcome::Taken);

  ports->closeCurrent(state);
  EXPECT_EQ(state.link.portKind.load(), PortKind::None);
  EXPECT_EQ(state.link.port(), nullptr);
  EXPECT_EQ(log->events, (std::vector<std::string>{"open /dev/ttyUSB0", "send /dev/ttyUSB0", "close /dev/ttyUSB0"}));
}

TEST_F(PortManagerTest, TheReaderDeliversFramesOfAnOpenLine) {
  // The demo name opens a scripted line whose reader puts frames into the mailbox. Input must be
  // enabled first, or the reply would be ignored.
  ports->open(kDemoPortName, OpenVariant::FromList, state);
  ASSERT_NE(fake->lastLine, nullptr);
  state.inputEnabled.store(1);
  const FrameBytes reply = encodeFrame(0, 5, 6);
  fake->lastLine->deliver({reply.begin(), reply.end()});
  EXPECT_TRUE(waitFor([&] { return state.mailbox.frameReady.load() == 1; }));
  EXPECT_EQ(state.mailbox.frameData1.load(), 5);
}

// The hang-up ends the reader, which clears portKind on its own. The line object is released only
// by closeCurrent.
TEST_F(PortManagerTest, APortThatHangsUpEndsItsReader) {
  ports->open("/dev/ttyUSB0", OpenVariant::FromList, state);
  ASSERT_NE(fake->lastLine, nullptr);
  fake->lastLine->hangUp();
  EXPECT_TRUE(waitFor([&] { return state.link.portKind.load() == PortKind::None; }));
  ports->closeCurrent(state);  // still releases the line
  EXPECT_EQ(log->events.back(), "close /dev/ttyUSB0");
}

// A device that goes away and comes back, as each kind of port sees it.
struct VanishingDevice {
  std::string entry;
  PortKind kind;
  std::function<void(FakeTransports&)> vanish;      // the open port learns that its device left
  std::function<void(FakeTransports&, bool)> list;  // whether a new open finds the device
};

// Built once and shared across calls. A serial device leaves by hanging up its line and a MIDI
// device by marking the fake port gone; the list hook decides whether a new open succeeds.
const std::vector<VanishingDevice>& vanishingDevices() {
  static const std::vector<VanishingDevice> devices = {
      {"/dev/ttyUSB0", PortKind::Serial, [](FakeTransports& t) { t.lastLine->hangUp(); },
       [](FakeTransports& t, bool present) {
         t.serialError = present ? SerialError::None : SerialError::AbsentOrBusy;
       }},
      {"MIDI Theremin", PortKind::Midi, [](FakeTransports& t) { t.lastMidi->gone = true; },
       [](FakeTransports& t, bool present) {
         t.midiError = present ? MidiError::None : MidiError::OutputAbsentOrBusy;
       }},
  };
  return devices;
}

// Timeline per device: at interval − 1 ms keepOpen does nothing; at the full interval it closes
// the port; then each interval brings one failed open; once the device is back, the next interval
// reopens it with the same kind.
TEST_F(PortManagerTest, AVanishedPortIsReleasedThenReopenedByItsNameWhenItReturns) {
  for (const VanishingDevice& device : vanishingDevices()) {
    SCOPED_TRACE(device.entry);
    ASSERT_TRUE(ports->open(device.entry, OpenVariant::FromList, state).opened);
    const std::string opening = log->events.back();
    device.vanish(*fake);
    device.list(*fake, false);
    // Only the serial port has a reader to notice the hang-up and clear portKind; the test waits
    // for that before counting events.
    if (device.kind == PortKind::Serial) {
      ASSERT_TRUE(waitFor([&] { return state.link.portKind.load() == PortKind::None; }));  // the reader ended
    }
    const std::size_t eventsBefore = log->events.size();

    // Looked at only once per interval.
    clock.ms += PortManager::kReopenIntervalMs - 1;
    ports->keepOpen(state);
    EXPECT_EQ(log->events.size(), eventsBefore);

    clock.ms += 1;
    ports->keepOpen(state);
    ASSERT_EQ(log->events.size(), eventsBefore + 1);
    EXPECT_EQ(log->events.back().rfind("close ", 0), 0u) << log->events.back();
    EXPECT_EQ(state.link.portKind.load(), PortKind::None);
    EXPECT_EQ(state.link.port(), nullptr);
    state.link.send(Frame{});  // nothing to send to: dropped
    EXPECT_EQ(log->events.size(), eventsBefore + 1);

    // Missing: one quiet attempt per interval.
    for (int attempt = 1; attempt <= 3; ++attempt) {
      clock.ms += PortManager::kReopenIntervalMs;
      ports->keepOpen(state);
      // The second call in the same interval adds no event, since the interval has not passed
      // again.
      ports->keepOpen(state);
      EXPECT_EQ(log->events.size(), eventsBefore + 1 + static_cast<std::size_t>(attempt));
      // A failed retry logs the same open event as the first open, showing it reopens by the same
      // name.
      EXPECT_EQ(log->events.back(), opening);
      EXPECT_EQ(state.link.portKind.load(), PortKind::None);
    }

    device.list(*fake, true);
    clock.ms += PortManager::kReopenIntervalMs;
    ports->keepOpen(state);
    EXPECT_EQ(log->events.back(), opening);
    EXPECT_EQ(state.link.portKind.load(), device.kind);
    EXPECT_NE(state.link.port(), nullptr);
    ports->closeCurrent(state);
  }
}

TEST_F(PortManagerTest, OnlyAnOpenedPortThatTheUserKeptIsWatched) {
  // Runs four intervals of keepOpen and returns how many transport events they caused; 0 means
  // nothing is being watched.
  const auto idleIntervals = [&] {
    const std::size_t eventsBefore = log->events.size();
    for (int i = 0; i < 4; ++i) {
      clock.ms += PortManager::kReopenIntervalMs;
      ports->keepOpen(state);
    }
    return log->events.size() - eventsBefore;
  };
  // A port whose device stays.
  ports->open("/dev/ttyUSB0", OpenVariant::FromList, state);
  // A port whose device stays gives keepOpen nothing to do.
  EXPECT_EQ(idleIntervals(), 0u);
  EXPECT_EQ(state.link.portKind.load(), PortKind::Serial);
  // Closed by the user (a port change, the window closing): gone for good.
  ports->closeCurrent(state);
  EXPECT_EQ(idleIntervals(), 0u);
  // An open that failed is not tried again.
  fake->serialError = SerialError::AbsentOrBusy;
  // A port that never opened is not retried.
  EXPECT_FALSE(ports->open("/dev/ttyUSB1", OpenVariant::Startup, state).opened);
  EXPECT_EQ(idleIntervals(), 0u);
  // Nor is a vanished port once the user picked another that failed.
  fake->serialError = SerialError::None;
  ports->open("/dev/ttyUSB0", OpenVariant::FromList, state);
  fake->lastLine->hangUp();
  ASSERT_TRUE(waitFor([&] { return state.link.portKind.load() == PortKind::None; }));
  fake->serialError = SerialError::AbsentOrBusy;
  // The vanished port is forgotten once the user picks another, even though that open failed.
  EXPECT_FALSE(ports->open("/dev/ttyUSB2", OpenVariant::FromList, state).opened);
  fake->serialError = SerialError::None;
  EXPECT_EQ(idleIntervals(), 0u);
  EXPECT_EQ(state.link.portKind.load(), PortKind::None);
}

// The real machine's transports, on a pseudo-terminal standing in for a serial adapter.
TEST(SystemPorts, OpenAPseudoTerminalReceiveAndSurviveItsEnd) {
  // The pseudo-terminal's slave path stands in for a serial device, so the real transports and
  // reader are exercised.
  testing::PtyPair pty;
  ASSERT_TRUE(pty.ok());
  testing::ManualClock clock;
  SessionState state;
  const std::unique_ptr<PortManager> ports = makeSystemPortManager(clock);
  const PortOpenResult result = ports->open(pty.slavePath(), OpenVariant::FromList, state);
  ASSERT_TRUE(result.opened) << result.failure;
  EXPECT_EQ(result.family, PortFamily::Device);
  EXPECT_EQ(result.portText, pty.slavePath());
  state.inputEnabled.store(1);

  // frameData3 receives the low half of the second word: (333 << 16) | 0xFF21 leaves 0xFF21.
  const FrameBytes reply = encodeFrame(0, 111 << 16, (333 << 16) | 0xFF21);
  pty.write({reply.begin(), reply.end()});
  EXPECT_TRUE(waitFor([&] { return state.mailbox.frameReady.load() == 1; }));
  EXPECT_EQ(state.mailbox.frameData3.load(), 0xFF21);

  // A second program (here: a second port layer) finds the line busy.
  SessionState otherState;
  // A second manager on the same path is refused with the busy message while the first holds the
  // line.
  const std::unique_ptr<PortManager> other = makeSystemPortManager(clock);
  EXPECT_EQ(other->open(pty.slavePath(), OpenVariant::FromList, otherState).failure,
            "Port " + pty.slavePath() + " is absent or busy!");

  // The device goes away: the reader ends, nothing hangs.
  pty.closeMaster();
  EXPECT_TRUE(waitFor([&] { return state.link.portKind.load() == PortKind::None; }));
  ports->closeCurrent(state);
}

TEST(SystemPorts, NoDemoUnlessTheFrontEndGivesOne) {
  testing::ManualClock clock;
  const std::vector<std::string> entries = makeSystemPortManager(clock)->listEntries();
  // The list may be empty on a machine with no ports; if it is not, its last entry must not be the
  // demo.
  EXPECT_TRUE(entries.empty() || entries.back() != kDemoPortName);
}

}  // namespace
}  // namespace quelin
