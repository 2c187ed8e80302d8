/*
 * Runs runDoctorChecks against a FakeMachine whose facts each case adjusts. formatDoctorLine turns
 * every DoctorLine into text with a severity word (ok, note, warn, FAIL), and doctorExitStatus
 * turns the whole list into kSuccess or kFailure. The cases show that a fault in the connection
 * the saved or named port needs gives FAIL and kFailure. The same fault in an unused kind of
 * connection only gives note or warn. The last test checks, through the machine's record of opened
 * paths, which paths the checks try to open.
 */
#include "cli/doctor_checks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "cli/commands.h"
#include "cli/doctor_fake_machine.h"

namespace quelin::cli {
namespace {

using testing::FakeMachine;

// Prefix for every line about the default adapter. The by-id name in parentheses comes from the
// machine's link list.
constexpr const char* kAdapterLabel = "serial device /dev/ttyUSB0 (usb-FTDI_FT232R_USB_UART_A1-if00-port0): ";
// The same text appears as FAIL, warn or note depending on what port is saved, so only the
// severity word differs between cases.
constexpr const char* kNoUsbDevice =
    "no USB serial device found (/dev/ttyUSB*, /dev/ttyACM*): plug the instrument in (a MIDI connection needs none)";
constexpr const char* kNoMidiService =
    "MIDI service: none, so MIDI ports cannot be used - no JACK server is running and no ALSA sequencer "
    "(/dev/snd/seq): load it (sudo modprobe snd-seq), or start a JACK server (a serial connection needs neither)";
// Used when a saved port exists but fails; kPickOne is used when nothing usable is saved.
constexpr const char* kPickAnother = "pick another port on the Misc page (quelinctl ports lists them)";
constexpr const char* kPickOne = "pick one on the Misc page, or name one with --port (quelinctl ports lists them)";

// Formats the lines so cases compare exact text rather than DoctorLine fields.
std::vector<std::string> formatted(const std::vector<DoctorLine>& lines) {
  std::vector<std::string> texts;
  for (const DoctorLine& line : lines) {
    texts.push_back(formatDoctorLine(line));
  }
  return texts;
}

// Adds a newline after every line, the last included, to match the single expected string below.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// With nothing changed, the output is exactly four ok lines in order: saved port, serial device,
// ModemManager, MIDI service.
TEST(DoctorChecks, AWellSetUpMachineGetsOneOkLinePerCheck) {
  FakeMachine machine;
  const std::vector<DoctorLine> lines = runDoctorChecks(machine, std::nullopt);
  EXPECT_EQ(joined(formatted(lines)),
            "ok    saved port /dev/ttyUSB0: present\n"
            "ok    " +
                std::string(kAdapterLabel) +
                "readable and writable, open in no other program\n"
                "ok    ModemManager is not running\n"
                "ok    MIDI service: the ALSA sequencer /dev/snd/seq\n");
  EXPECT_EQ(doctorExitStatus(lines), kSuccess);
}

// Each case requires only that its expected lines appear somewhere in the output; their order and
// any other lines are not checked, but the exit status is.
TEST(DoctorChecks, SaysWhatIsWrongAndWhetherItBlocks) {
  struct Case {
    const char* situation;
    std::function<void(FakeMachine&)> make;
    // Passed as runDoctorChecks' second argument. It replaces the saved port in the first line and
    // is matched against the port list ignoring case, as "midi lyra" finds "MIDI Lyra".
    std::optional<std::string> namedPort;
    std::vector<std::string> expected;  // lines that must be among the output
    int status;
  };
  const Case cases[] = {
      {"no devices, the saved adapter gone",
       [](FakeMachine& m) { m.unplugAdapter(); },
       std::nullopt,
       {"FAIL  saved port /dev/ttyUSB0: not present now: plug the instrument in, or " + std::string(kPickAnother),
        "FAIL  " + std::string(kNoUsbDevice)},
       kFailure},
      {"no devices, a MIDI port saved",
       [](FakeMachine& m) {
         // The saved MIDI port must also be put into the port list to count as present. The
         // missing USB device then falls to a note and the status stays kSuccess.
         m.unplugAdapter();
         m.saved = "MIDI Lyra";
         m.entries.insert(m.entries.begin(), "MIDI Lyra");
       },
       std::nullopt,
       {"ok    saved port MIDI Lyra: in the port list", "note  " + std::string(kNoUsbDevice)},
       kSuccess},
      {"no devices, nothing saved",
       [](FakeMachine& m) {
         // With nothing saved, a missing USB device becomes a warn rather than a FAIL or note.
         m.unplugAdapter();
         m.saved.clear();
       },
       std::nullopt,
       {"note  no saved port: " + std::string(kPickOne), "warn  " + std::string(kNoUsbDevice)},
       kSuccess},
      {"no devices, the demo saved",
       [](FakeMachine& m) {
         m.unplugAdapter();
         // The demo port is recognised by name and needs no device, so the missing adapter is only
         // a note.
         m.saved = kDemoPortName;
       },
       std::nullopt,
       {"ok    saved port DEMO Virtual theremin: the built-in demo instrument", "note  " + std::string(kNoUsbDevice)},
       kSuccess},
      {"the user is not in the device's group",
       [](FakeMachine& m) {
         // The first value of an OpenTrial drives the permission messages (EACCES here). The
         // second drives the exclusive-use and no-device messages in later cases.
         m.trials[FakeMachine::kAdapter] = {EACCES, 0};
         // Neither the session's groups nor the account's include dialout, which selects the
         // usermod advice.
         m.account.sessionGroups = m.account.accountGroups = {FakeMachine::kUser};
       },
       std::nullopt,
       {"FAIL  " + std::string(kAdapterLabel) +
        "not readable and writable for you - it belongs to group dialout, which you are not in: sudo usermod -aG "
        "dialout $USER, then log out and in"},
       kFailure},
      {"the account joined the group after this log-in",
       [](FakeMachine& m) {
         m.trials[FakeMachine::kAdapter] = {EACCES, 0};
         // The account has dialout but this session does not, which selects the log-out-and-in
         // advice.
         m.account.sessionGroups = {FakeMachine::kUser};
       },
       std::nullopt,
       {"FAIL  " + std::string(kAdapterLabel) +
        "not readable and writable for you - it belongs to group dialout, which your account joined after this "
        "session began: log out and in (or run: newgrp dialout)"},
       kFailure},
      {"an access list's mask refuses the group",
       [](FakeMachine& m) {
         // The user is in dialout yet refused, so the only cause left to name is the access list.
         m.trials[FakeMachine::kAdapter] = {EACCES, 0};
       },
       std::nullopt,
       {"FAIL  " + std::string(kAdapterLabel) +
        "not readable and writable for you - it is refused although you are in its group dialout: see its access "
        "list (getfacl /dev/ttyUSB0)"},
       kFailure},
      {"a device only root may open",
       [](FakeMachine& m) {
         // Group 0 with mode 0600 and no access list gives the rw------- message and the udev rule
         // advice.
         m.nodes[FakeMachine::kAdapter] = FakeMachine::node(FakeMachine::kAdapterDevice, 0, "root", 0600);
         m.trials[FakeMachine::kAdapter] = {EACCES, 0};
       },
       std::nullopt,
       {"FAIL  " + std::string(kAdapterLabel) +
        "not readable and writable for you - it is rw------- for root:root and no access list gives it to you: "
        "install the quelin-center package, whose udev rule gives USB serial adapters to the logged-in user, or "
        "add a udev rule that does (TAG+=\"uaccess\") or gives it to group dialout (GROUP=\"dialout\", "
        "MODE=\"0660\")"},
       kFailure},
      {"the access list gives the device to the user at the screen",
       [](FakeMachine& m) {
         // The access list grants uid 1001 while the user is 1000, which selects the another-user
         // message.
         PathFacts node = FakeMachine::node(FakeMachine::kAdapterDevice, 0, "root", 0660);
         node.hasAccessList = true;
         node.accessListUsers = {1001};
         m.nodes[FakeMachine::kAdapter] = node;
         m.trials[FakeMachine::kAdapter] = {EACCES, 0};
       },
       std::nullopt,
       {"FAIL  " + std::string(kAdapterLabel) +
        "not readable and writable for you - its access list gives it to another user (udev gives it to the one "
        "at the machine's screen): use it from that session, or install the quelin-center "
        "package, whose udev rule gives USB serial adapters to the logged-in user, or add a udev rule that does "
        "(TAG+=\"uaccess\") or gives it to group dialout (GROUP=\"dialout\", MODE=\"0660\")"},
       kFailure},
      {"a refused device beside a saved MIDI port only warns",
       [](FakeMachine& m) {
         // This is the same refusal as the not-in-group case, but with a MIDI port saved it drops
         // to warn and kSuccess.
         m.trials[FakeMachine::kAdapter] = {EACCES, 0};
         m.account.sessionGroups = m.account.accountGroups = {FakeMachine::kUser};
         m.saved = "MIDI Lyra";
         m.entries.insert(m.entries.begin(), "MIDI Lyra");
       },
       std::nullopt,
       {"warn  " + std::string(kAdapterLabel) +
        "not readable and writable for you - it belongs to group dialout, which you are not in: sudo usermod -aG "
        "dialout $USER, then log out and in"},
       kSuccess},
      {"another program holds the device",
       [](FakeMachine& m) {
         // Holders are matched by device number, so bash, which holds nothing, is left out of the
         // message.
         m.table = {{4242, "minicom", {FakeMachine::kAdapterDevice}}, {4300, "bash", {}}};
       },
       std::nullopt,
       {"FAIL  " + std::string(kAdapterLabel) +
        "readable and writable, but process 4242 (minicom) has it open: quit that program first - programs that "
        "share a line take each other's replies"},
       kFailure},
      {"another program holds the device exclusively",
       [](FakeMachine& m) {
         m.table = {{4242, "minicom", {FakeMachine::kAdapterDevice}}, {4243, "screen", {FakeMachine::kAdapterDevice}}};
         // With EBUSY, every process holding the device is listed, and two of them switch the text
         // to plural.
         m.trials[FakeMachine::kAdapter] = {0, EBUSY};
       },
       std::nullopt,
       {"FAIL  " + std::string(kAdapterLabel) +
        "in exclusive use by processes 4242 (minicom), 4243 (screen): quit those programs first"},
       kFailure},
      {"a program this user cannot see holds the device exclusively",
       [](FakeMachine& m) {
         // EBUSY with an empty process table means the holder is invisible to this user, so fuser
         // is suggested.
         m.trials[FakeMachine::kAdapter] = {0, EBUSY};
       },
       std::nullopt,
       {"FAIL  " + std::string(kAdapterLabel) +
        "in exclusive use by a program that is not yours (sudo fuser -v /dev/ttyUSB0 names it): quit that program "
        "first"},
       kFailure},
      {"this program's own hold on the device is not counted",
       [](FakeMachine& m) {
         // kSelf equals ownPid(), so the checks skip this process's own hold.
         m.table = {{FakeMachine::kSelf, "quelinctl", {FakeMachine::kAdapterDevice}}};
       },
       std::nullopt,
       {"ok    " + std::string(kAdapterLabel) + "readable and writable, open in no other program"},
       kSuccess},
      {"the adapter's node is there but its device is not",
       [](FakeMachine& m) {
         // ENXIO from the second step means the node exists but no device answers behind it.
         m.trials[FakeMachine::kAdapter] = {0, ENXIO};
       },
       std::nullopt,
       {"FAIL  " + std::string(kAdapterLabel) +
        "no device answers behind it (No such device or address): plug the adapter in again"},
       kFailure},
      {"ModemManager is running",
       [](FakeMachine& m) {
         // ModemManager is found by process name in the table and gives only a warn, leaving the
         // status at kSuccess.
         m.table = {{812, "ModemManager", {}}};
       },
       std::nullopt,
       {"warn  ModemManager is running (process 812): it may open a USB serial device for a few seconds after it is "
        "plugged in, to probe it - give the adapter ENV{ID_MM_DEVICE_IGNORE}=\"1\" in a udev rule (the quelin-center "
        "package's rule does), or stop it: sudo "
        "systemctl stop ModemManager (mask it to keep it off)"},
       kSuccess},
      {"no MIDI service, the saved MIDI port gone with it",
       [](FakeMachine& m) {
         // Both the sequencer node and the MIDI service go, and the saved MIDI port is not added
         // to the list, so both lines FAIL.
         m.removeMidiService();
         m.saved = "MIDI Lyra";
       },
       std::nullopt,
       {"FAIL  saved port MIDI Lyra: not in the port list now: connect the instrument's MIDI interface, or " +
            std::string(kPickAnother),
        "FAIL  " + std::string(kNoMidiService)},
       kFailure},
      {"no MIDI service beside a saved serial device",
       [](FakeMachine& m) { m.removeMidiService(); },
       std::nullopt,
       {"note  " + std::string(kNoMidiService)},
       kSuccess},
      {"a JACK server serves where there is no sequencer",
       [](FakeMachine& m) {
         // A JACK server alone counts as a MIDI service.
         m.removeMidiService();
         m.midi = MidiApi::Jack;
       },
       std::nullopt,
       {"ok    MIDI service: a JACK server is running"},
       kSuccess},
      {"a sequencer the user may not open, nothing saved",
       [](FakeMachine& m) {
         // With no service reported, the checks try the sequencer itself. Its group audio is
         // missing from both group lists, so the message names audio; with nothing saved it is a
         // warn.
         m.midi.reset();
         m.trials["/dev/snd/seq"] = {EACCES, 0};
         m.account.sessionGroups = m.account.accountGroups = {FakeMachine::kUser, FakeMachine::kDialout};
         m.saved.clear();
       },
       std::nullopt,
       {"warn  MIDI service: none, so MIDI ports cannot be used - no JACK server is running and the ALSA sequencer "
        "/dev/snd/seq is not readable and writable for you, as it belongs to group audio, which you are not in: "
        "sudo usermod -aG audio $USER, then log out and in, or start a JACK server (a serial connection needs "
        "neither)"},
       kSuccess},
      {"a sequencer the program would take fails to open",
       [](FakeMachine& m) {
         // The service stays ALSA, but opening the sequencer fails with ENODEV while a MIDI port
         // is saved, so the line is FAIL.
         m.trials["/dev/snd/seq"] = {0, ENODEV};
         m.saved = "MIDI Lyra";
         m.entries.insert(m.entries.begin(), "MIDI Lyra");
       },
       std::nullopt,
       {"FAIL  MIDI service: the ALSA sequencer /dev/snd/seq cannot be opened (No such device), so MIDI ports "
        "cannot be used: load it again (sudo modprobe snd-seq)"},
       kFailure},
      {"the saved adapter is missing while another is there",
       [](FakeMachine& m) { m.saved = "/dev/ttyUSB1"; },
       std::nullopt,
       {"FAIL  saved port /dev/ttyUSB1: not present now: plug the instrument in, or " + std::string(kPickAnother),
        "ok    " + std::string(kAdapterLabel) + "readable and writable, open in no other program"},
       kFailure},
      {"a refused adapter beside a saved adapter that is there only warns",
       [](FakeMachine& m) {
         // A second adapter at /dev/ttyACM0 is saved and healthy, so the busy unsaved ttyUSB0 only
         // warns and the status is kSuccess.
         m.usbDevices.push_back("/dev/ttyACM0");
         m.nodes["/dev/ttyACM0"] = FakeMachine::node(makedev(166, 0), FakeMachine::kDialout, "dialout", 0660);
         m.trials[FakeMachine::kAdapter] = {0, EBUSY};
         m.saved = "/dev/ttyACM0";
       },
       std::nullopt,
       {"warn  " + std::string(kAdapterLabel) +
            "in exclusive use by a program that is not yours (sudo fuser -v /dev/ttyUSB0 names it): quit that "
            "program first",
        "ok    serial device /dev/ttyACM0: readable and writable, open in no other program"},
       kSuccess},
      {"a Windows port name saved",
       [](FakeMachine& m) { m.saved = "COM3"; },
       std::nullopt,
       {"FAIL  saved port COM3: a Windows port name, which names no port here: " + std::string(kPickOne)},
       kFailure},
      {"a saved text that names no port",
       [](FakeMachine& m) { m.saved = "lyra"; },
       std::nullopt,
       {"FAIL  saved port lyra: names no port: " + std::string(kPickOne)},
       kFailure},
      {"a saved pseudo-terminal is checked as a device too",
       [](FakeMachine& m) {
         // A pseudo-terminal is not among the USB devices, yet as the saved path it gets its own
         // serial-device line. The holder is matched by its device number.
         m.saved = "/dev/pts/3";
         m.nodes["/dev/pts/3"] = FakeMachine::node(makedev(136, 3), 5, "tty", 0620);
         m.table = {{4242, "quelin-sim", {makedev(136, 3)}}};
       },
       std::nullopt,
       {"ok    saved port /dev/pts/3: present",
        "FAIL  serial device /dev/pts/3: readable and writable, but process 4242 (quelin-sim) has it open: quit "
        "that program first - programs that share a line take each other's replies"},
       kFailure},
      {"the adapter saved by its by-id name is the port in question",
       [](FakeMachine& m) {
         // The saved by-id link resolves to /dev/ttyUSB0, so the busy adapter is reported once,
         // under its device label, and still fails.
         m.saved = FakeMachine::kAdapterLink;
         m.trials[FakeMachine::kAdapter] = {0, EBUSY};
       },
       std::nullopt,
       {"ok    saved port " + FakeMachine::kAdapterLink + ": present",
        "FAIL  " + std::string(kAdapterLabel) +
            "in exclusive use by a program that is not yours (sudo fuser -v /dev/ttyUSB0 names it): quit that "
            "program first"},
       kFailure},
      {"--port stands in for the saved port",
       [](FakeMachine& m) { m.entries.insert(m.entries.begin(), "MIDI Lyra"); },
       "midi lyra",
       {"ok    port MIDI Lyra (--port): in the port list"},
       kSuccess},
      {"--port naming nothing in the list",
       [](FakeMachine&) {},
       "lyra",
       {"FAIL  Port lyra is not in the port list (quelinctl ports lists them)"},
       kFailure},
  };
  // Each case gets a fresh machine, so one case's changes cannot leak into the next.
  for (const Case& c : cases) {
    FakeMachine machine;
    c.make(machine);
    const std::vector<DoctorLine> lines = runDoctorChecks(machine, c.namedPort);
    const std::vector<std::string> texts = formatted(lines);
    for (const std::string& expected : c.expected) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end())
          << c.situation << ": missing\n  " << expected << "\nin\n"
          << joined(texts);
    }
    // The joined output is printed with the situation so a wrong status shows every line.
    EXPECT_EQ(doctorExitStatus(lines), c.status) << c.situation << "\n" << joined(texts);
  }
}

// Trying a device opens it, and opening some devices sets them going: only serial lines are tried.
TEST(DoctorChecks, ASavedPathThatIsNoSerialLineIsNeverOpened) {
  // The watchdog node is marked as not a serial line.
  FakeMachine machine;
  machine.saved = "/dev/watchdog";
  cli::PathFacts watchdog = FakeMachine::node(makedev(10, 130), 0, "root", 0600);
  watchdog.serialLine = false;
  machine.nodes["/dev/watchdog"] = watchdog;
  const std::vector<std::string> texts = formatted(runDoctorChecks(machine, std::nullopt));
  EXPECT_EQ(texts.front(), "FAIL  saved port /dev/watchdog: not a serial device: " + std::string(kPickAnother));
  // The opened list holds only the adapter and the sequencer, in that order, so the saved watchdog
  // path was never passed to tryOpen.
  EXPECT_EQ(machine.opened, (std::vector<std::string>{FakeMachine::kAdapter, "/dev/snd/seq"}));
}

}  // namespace
}  // namespace quelin::cli
