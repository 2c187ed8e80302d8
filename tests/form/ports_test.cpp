/*
 * Tests choosing the communication port in ComboBox5 on a main window built over a PortManager
 * with fake transports describing one MIDI device and two serial devices. The fakes record open,
 * send and close events and the frames sent in a shared LineLog, and can be told to fail an open
 * or report a notice. The tests follow a choice from the drop-down list through opening, closing
 * the previous port, error messages and saving the choice in settings, then cover opening the
 * saved or overriding port at start-up and closing it when the form closes.
 */
#include <gtest/gtest.h>

#include "form/tform1.h"
#include "link/demo_port_name.h"
#include "link/port_manager.h"
#include "protocol/frame.h"
#include "support/fakes.h"
#include "support/link_fakes.h"

namespace quelin {
namespace {

using testing::FakeTransports;
using testing::LineLog;

// Idle-mode frame sent on a port just before it closes.
const FrameBytes kIdleAtClose = encodeFrame(0, 0x4C, 0);
// Idle-mode frame with 0xFFFF, sent after a MIDI open and when start-up opens the saved port.
const FrameBytes kIdleAnnounce = encodeFrame(0, 0x4C, 0xFFFF);

// The main window on a machine whose ports the test describes.
class PortChoice : public ::testing::Test {
 protected:
  PortChoice() {
    auto transports = std::make_unique<FakeTransports>(log);
    // A raw pointer is kept before ownership moves into the PortManager, so tests can still change
    // the device lists and errors.
    fake = transports.get();
    fake->midi = {"Theremin"};
    fake->serial = {"/dev/ttyUSB0", "/dev/ttyS0"};
    ports = std::make_unique<PortManager>(std::move(transports), clock);
    form = std::make_unique<TForm1>(state, Platform{clock, settings, ui, runner}, *ports);
  }
  // Closes whatever port a test left open.
  ~PortChoice() override { ports->closeCurrent(state); }

  // Drops the list down first, because that rebuilds its entries, then selects the entry by
  // position; a missing entry fails the test and returns from this helper.
  void pick(const std::string& entry) {
    form->ComboBox5.userDropDown();
    const auto& items = form->ComboBox5.items();
    const auto found = std::find(items.begin(), items.end(), entry);
    ASSERT_NE(found, items.end()) << entry;
    form->ComboBox5.userSelectItem(static_cast<int>(found - items.begin()));
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& message : ui.messages) {
      texts.push_back(message.text);
    }
    return texts;
  }

  std::shared_ptr<LineLog> log = std::make_shared<LineLog>();
  FakeTransports* fake = nullptr;
  SessionState state;
  testing::ManualClock clock;
  testing::MemorySettings settings;
  testing::RecordingUi ui;
  testing::InlineRunner runner;
  std::unique_ptr<PortManager> ports;
  std::unique_ptr<TForm1> form;
};

TEST_F(PortChoice, DropDownRebuildsTheListAndKeepsThePosition) {
  form->ComboBox5.userDropDown();
  // MIDI devices are listed first with a "MIDI " prefix, then the serial devices, then the demo
  // entry.
  EXPECT_EQ(form->ComboBox5.items(),
            (std::vector<std::string>{"MIDI Theremin", "/dev/ttyUSB0", "/dev/ttyS0", kDemoPortName}));
  form->ComboBox5.setItemIndex(1);
  fake->midi.clear();
  // The list is rebuilt without the MIDI device, but index 1 is kept, so it now shows /dev/ttyS0.
  form->ComboBox5.userDropDown();
  EXPECT_EQ(form->ComboBox5.itemIndex(), 1) << "the same position, though it now holds another entry";
  EXPECT_EQ(form->ComboBox5.text(), "/dev/ttyS0");
  EXPECT_FALSE(form->Memo2.visible());
  EXPECT_GE(ui.repaints, 1) << "the wait note is shown while the list is built";
}

TEST_F(PortChoice, PickingASerialDeviceOpensItAndSavesIt) {
  pick("/dev/ttyUSB0");
  EXPECT_EQ(state.link.portKind.load(), PortKind::Serial);
  EXPECT_EQ(state.inputEnabled.load(), 1);
  EXPECT_EQ(form->Edit31.text(), "/dev/ttyUSB0");
  EXPECT_EQ(form->Panel26.caption(), " Port: /dev/ttyUSB0");
  EXPECT_EQ(form->Panel24.caption(), " Pause");
  EXPECT_EQ(form->Panel24.color(), colors::kButtonFace);
  EXPECT_EQ(settings.values[std::string(kCommunicationPortKey)], "/dev/ttyUSB0");
  // A serial open sends no frame; only MIDI opens announce the idle mode.
  EXPECT_TRUE(log->sent.empty()) << "no idle-mode frame follows a serial open";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PortChoice, PickingAnotherPortClosesTheCurrentOneFirst) {
  pick("/dev/ttyUSB0");
  pick("MIDI Theremin");
  // The old port receives its idle frame and closes before the new one opens.
  EXPECT_EQ(log->events, (std::vector<std::string>{"open /dev/ttyUSB0", "send /dev/ttyUSB0", "close /dev/ttyUSB0",
                                                   "open MIDI Theremin", "send MIDI Theremin"}));
  ASSERT_EQ(log->sent.size(), 2u);
  EXPECT_EQ(log->sent[0], kIdleAtClose) << "the idle-mode frame on the port about to close";
  EXPECT_EQ(log->sent[1], kIdleAnnounce) << "a MIDI instrument gets the start-up idle mode";
  EXPECT_EQ(state.link.portKind.load(), PortKind::Midi);
  EXPECT_EQ(form->Edit31.text(), "MIDI Theremin");
  EXPECT_EQ(form->Panel26.caption(), " Port: MIDI Theremin");
}

TEST_F(PortChoice, AFailedOpenShowsItsMessageOverTheWindowAndIsStillSaved) {
  struct Case {
    const char* what;
    std::string entry;
    SerialError serialError;
    MidiError midiError;
    std::string message;
    std::string edit31;
  };
  // A failed serial open shows the device name in Edit31, while a failed MIDI open leaves "
  // wait..."; either way the choice is still saved and the port kind stays None.
  const Case cases[] = {
      {"busy device", "/dev/ttyS0", SerialError::AbsentOrBusy, MidiError::None, "Port /dev/ttyS0 is absent or busy!",
       "/dev/ttyS0"},
      {"settings refused", "/dev/ttyS0", SerialError::CantSetParameters, MidiError::None,
       "Can't set COM port parameters", "/dev/ttyS0"},
      {"MIDI output busy", "MIDI Theremin", SerialError::None, MidiError::OutputAbsentOrBusy,
       "MIDI port is absent or busy!", "   wait..."},
      {"MIDI without input", "MIDI Theremin", SerialError::None, MidiError::NoInput, "No input MIDI port!",
       "   wait..."},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    ui.windowShownAtMessage.clear();
    fake->serialError = c.serialError;
    fake->midiError = c.midiError;
    // Clearing the selection makes every pick a change from no selection.
    form->ComboBox5.setItemIndex(-1);
    pick(c.entry);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.what;
    ASSERT_EQ(ui.windowShownAtMessage.size(), 1u);
    // The recorded count shows the window was already shown when the message appeared.
    EXPECT_GE(ui.windowShownAtMessage[0], 1) << c.what << ": the window is shown before the message";
    EXPECT_EQ(form->Edit31.text(), c.edit31) << c.what;
    EXPECT_EQ(form->Panel26.caption(), " Port: None") << c.what;
    EXPECT_EQ(state.link.portKind.load(), PortKind::None) << c.what;
    EXPECT_EQ(settings.values[std::string(kCommunicationPortKey)], c.entry) << c.what;
  }
}

TEST_F(PortChoice, TimeOutTroubleIsShownButThePortStaysOpen) {
  // A time-out notice is reported, but unlike an open failure it leaves the port open.
  fake->serialNotices = {SerialNotice::CantSetTimeouts};
  pick("/dev/ttyUSB0");
  EXPECT_EQ(messages(), std::vector<std::string>{"Can't set time parameters of COM port"});
  EXPECT_EQ(state.link.portKind.load(), PortKind::Serial);
  EXPECT_EQ(form->Panel26.caption(), " Port: /dev/ttyUSB0");
}

TEST_F(PortChoice, NoSelectionClosesAndOpensNothing) {
  pick("/dev/ttyUSB0");
  settings.writes.clear();
  // Calling the handler again with the same selection reopens the port and saves once more, which
  // is the single write counted below.
  form->ComboBox5Change(form->ComboBox5);  // still selected: opens it again
  form->ComboBox5.setItemIndex(-1);
  // With no selection the handler closes the port, shows "   wait..." and saves nothing.
  form->ComboBox5Change(form->ComboBox5);
  EXPECT_EQ(state.link.portKind.load(), PortKind::None);
  EXPECT_EQ(form->Edit31.text(), "   wait...");
  EXPECT_EQ(settings.writes.size(), 1u);
}

TEST_F(PortChoice, StartUpOpensTheSavedPort) {
  settings.values[std::string(kCommunicationPortKey)] = "/dev/ttyS0";
  // Start-up opens the saved port without writing settings and sends the idle announce even on a
  // serial port.
  form->startUp();
  EXPECT_EQ(state.link.portKind.load(), PortKind::Serial);
  EXPECT_EQ(form->Edit31.text(), "/dev/ttyS0");
  EXPECT_EQ(form->Panel26.caption(), " Port: /dev/ttyS0");
  EXPECT_EQ(form->Panel24.caption(), "Disconnected") << "start-up leaves the connection strip alone";
  ASSERT_EQ(log->sent.size(), 1u);
  EXPECT_EQ(log->sent[0], kIdleAnnounce);
  EXPECT_TRUE(settings.writes.empty());
  // Closing the form closes the port, so the last event is its close.
  form->FormCloseQuery();
  EXPECT_EQ(state.link.portKind.load(), PortKind::None);
  EXPECT_EQ(log->events.back(), "close /dev/ttyS0");
}

TEST_F(PortChoice, StartUpFailuresShowTheirMessageAndRunOn) {
  struct Case {
    const char* what;
    std::string saved;
    MidiError midiError;
    std::string message;
    std::string edit31;
  };
  // COM7 is not among the fake serial devices, so its open fails. A MIDI failure at start-up reads
  // "The port is absent or busy!", not the message shown when picking.
  const Case cases[] = {
      {"COM name", "COM7", MidiError::None, "Port COM7 is absent or busy!", "COM7"},
      {"MIDI device gone", "MIDI Theremin", MidiError::OutputAbsentOrBusy, "The port is absent or busy!",
       "MIDI Theremin"},
      {"MIDI without input", "MIDI  Theremin", MidiError::NoInput, "No input MIDI port!", "MIDI Theremin"},
  };
  for (const auto& c : cases) {
    // A fresh state, UI and window per case keep one case's messages and threads apart; the port
    // manager is shared.
    SessionState freshState;
    testing::RecordingUi freshUi;
    fake->midiError = c.midiError;
    settings.values[std::string(kCommunicationPortKey)] = c.saved;
    TForm1 window(freshState, Platform{clock, settings, freshUi, runner}, *ports);
    window.startUp();
    ASSERT_EQ(freshUi.messages.size(), 1u) << c.what;
    EXPECT_EQ(freshUi.messages[0].text, c.message) << c.what;
    EXPECT_GE(freshUi.windowShownAtMessage[0], 1) << c.what;
    EXPECT_EQ(window.Edit31.text(), c.edit31) << c.what;
    EXPECT_EQ(window.Panel26.caption(), " Port: None") << c.what;
    EXPECT_EQ(freshState.inputEnabled.load(), 1) << c.what << ": start-up runs on";
    // The display thread starts even though the open failed.
    EXPECT_NE(window.displayThread(), nullptr) << c.what;
    // Closing each window stops its display thread before the window goes out of scope.
    window.FormCloseQuery();
  }
}

TEST_F(PortChoice, StartUpWithNothingSavedShowsNone) {
  form->startUp();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(form->Edit31.text(), "none");
  EXPECT_TRUE(log->events.empty());
  form->FormCloseQuery();
}

TEST_F(PortChoice, AStartUpOverrideIsOpenedButNotSaved) {
  settings.values[std::string(kCommunicationPortKey)] = "/dev/ttyS0";
  // The override is opened in place of the saved port, and the saved value is left as it was.
  form->setStartupPortOverride(kDemoPortName);
  form->startUp();
  EXPECT_EQ(form->Edit31.text(), kDemoPortName);
  EXPECT_EQ(log->events.front(), "open demo");
  EXPECT_EQ(settings.values[std::string(kCommunicationPortKey)], "/dev/ttyS0");
  form->FormCloseQuery();
}

}  // namespace
}  // namespace quelin
