/*
 * Runs the built quelinctl binary as a child process and checks its exit status, standard output
 * and standard error. Each test's fixture makes a fresh settings folder under the temp directory
 * and passes it to the child as XDG_CONFIG_HOME, so the saved port and the settings file belong to
 * that test alone. Most runs talk to the built-in demo instrument through --demo or its port name.
 * The statuses checked are 0 for success, 1 for a failure the program reports, and 2 for a usage
 * error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/child_process.h"
#include "link/demo_port_name.h"
#include "model/ini_settings.h"
#include "model/platform.h"
#include "support/png_size.h"

namespace quelin {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;

// How long runProgram waits for one child to end before it takes whatever status wait gives back.
constexpr std::chrono::seconds kRunLimit{30};

// quelinctl with its own settings directory, so the tests never touch the user's settings.
class Quelinctl : public ::testing::Test {
 protected:
  Quelinctl() {
    // The process id in the folder name keeps test binaries that run at the same time out of each
    // other's folders.
    configHome_ = fs::temp_directory_path() / ("quelinctl_test_" + std::to_string(::getpid()));
    // Clears a folder a crashed earlier run with the same id may have left, so no old settings
    // leak into this test.
    fs::remove_all(configHome_);
    fs::create_directories(configHome_);
  }
  // Removing the folder on teardown also deletes any settings file, PNG or trace a test wrote into
  // it.
  ~Quelinctl() override { fs::remove_all(configHome_); }

  // What one child run gave back. The status is an optional, so an EXPECT_EQ against 0 or 1 also
  // fails when no status came.
  struct Run {
    std::optional<int> status;
    std::string out;
    std::string err;
  };
  Run run(std::vector<std::string> arguments) const {
    // The binary's path goes first, as argv[0], ahead of the test's arguments.
    arguments.insert(arguments.begin(), QUELINCTL_PATH);
    return runProgram(arguments);
  }
  // Standard output goes to a device that is always full.
  Run runIntoAFullDevice(std::vector<std::string> arguments) const {
    // The shell gets QUELINCTL_PATH as $0 and the test's arguments as $@. exec replaces the shell
    // with quelinctl, whose standard output is /dev/full, where every write fails for lack of
    // space; standard error is still captured.
    arguments.insert(arguments.begin(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/full", QUELINCTL_PATH});
    return runProgram(arguments);
  }
  Run runProgram(const std::vector<std::string>& arguments) const {
    // The only environment entry given points the child's config lookup at the test folder. That
    // is where savePort and the settings checks look, under QuelinCenter/settings.ini.
    ChildProcess child(arguments, {{"XDG_CONFIG_HOME", configHome_.string()}});
    // A start failure is recorded, but the run still waits and returns, so the test's own checks
    // report what is missing too.
    EXPECT_TRUE(child.started());
    const std::optional<int> status = child.wait(kRunLimit);
    return {status, child.out, child.err};
  }
  void savePort(const std::string& name) const {
    // Writes the port under the key the program reads, as if it had been picked earlier, so a run
    // without --port uses it.
    IniSettings(configHome_ / "QuelinCenter" / "settings.ini").write(kCommunicationPortKey, name);
  }

  // A PNG file's width and height, from its header.
  static std::pair<int, int> pngSize(const fs::path& path) {
    // The whole file is read as bytes into a string, and testing::pngSize reads the width and
    // height from that string's header.
    std::ifstream in(path, std::ios::binary);
    return testing::pngSize(std::string(std::istreambuf_iterator<char>(in), {}));
  }

  fs::path configHome_;
};

// Options may stand before or after the command: the second run puts --hex and --port last.
TEST_F(Quelinctl, SendsAConsoleRowToTheDemoInstrument) {
  const Run decimal = run({"--port", kDemoPortName, "send", "0", "0", "111", "222", "333"});
  EXPECT_EQ(decimal.status, 0) << decimal.err;
  // The demo's answer holds 65313 where 222 was sent, and the output prints all five values of
  // that answer in decimal.
  EXPECT_EQ(decimal.out, "0 0 111 65313 333\n");
  EXPECT_EQ(decimal.err, "");

  const Run hex = run({"send", "0", "0", "111", "222", "333", "--hex", "--port", kDemoPortName});
  EXPECT_EQ(hex.status, 0) << hex.err;
  // With --hex the id takes two hex digits and each data value four, so 111 prints as 0x006F and
  // 333 as 0x014D.
  EXPECT_EQ(hex.out, "0x00 0x0000 0x006F 0xFF21 0x014D\n");
}

TEST_F(Quelinctl, UsesTheSavedPortAndDoesNotChangeIt) {
  savePort(kDemoPortName);
  // No --port is given, so the saved demo port is used; --wait 500 sets the reply wait in
  // milliseconds.
  const Run sent = run({"send", "0", "0", "111", "222", "333", "--wait", "500"});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.out, "0 0 111 65313 333\n");

  const Run other = run({"--port", "/dev/quelin-no-such-device", "send", "0", "0", "111", "222", "333"});
  // --port overrides the saved port for one run only: after a run with another port, the settings
  // file still names the demo.
  EXPECT_EQ(IniSettings(configHome_ / "QuelinCenter" / "settings.ini").read(kCommunicationPortKey), kDemoPortName);
  // An unopenable /dev path is a runtime failure with status 1, unlike an unlisted name, which is
  // a usage error.
  EXPECT_EQ(other.status, 1);
}

// Runtime failures exit 1 and print only the message on standard error, without the 'quelinctl:'
// prefix and help pointer that usage errors carry.
TEST_F(Quelinctl, FailuresGiveTheProgramsMessage) {
  const Run missing = run({"--port", "/dev/quelin-no-such-device", "send", "0", "0", "0", "0", "0"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Port /dev/quelin-no-such-device is absent or busy!\n");
  EXPECT_EQ(missing.out, "");

  // The fresh settings folder holds no saved port, and no --port or --demo is given.
  const Run noPort = run({"send", "0", "0", "111", "222", "333"});
  EXPECT_EQ(noPort.status, 1);
  EXPECT_EQ(noPort.err, "No port to send on: name one with --port or --demo (quelinctl ports lists them)\n");

  // A saved name that matches no port is refused with the name quoted. info needs a port just as
  // send does.
  savePort("nonsense");
  const Run savedNonsense = run({"info"});
  EXPECT_EQ(savedNonsense.status, 1);
  EXPECT_EQ(savedNonsense.err,
            "The saved port 'nonsense' names no port: name one with --port or --demo (quelinctl ports lists them)\n");
}

TEST_F(Quelinctl, SendReadsHexadecimalAndWarnsOfValuesTheFrameCannotCarry) {
  // 0x6F is 111 and 0xDE is 222, so this answer equals the decimal run's answer.
  const Run hex = run({"--demo", "send", "0x0", "0", "0x6F", "0xDE", "333"});
  EXPECT_EQ(hex.status, 0) << hex.err;
  EXPECT_EQ(hex.out, "0 0 111 65313 333\n");
  EXPECT_EQ(hex.err, "");

  // The demo answers a command it does not know with a copy: the copy shows what was sent.
  const Run tooBig = run({"--demo", "send", "0", "70000", "111", "222", "333"});
  EXPECT_EQ(tooBig.status, 0) << tooBig.err;
  EXPECT_EQ(tooBig.out, "0 4464 111 222 333\n");
  EXPECT_EQ(tooBig.err, "quelinctl: warning: D1 70000 does not fit in 16 bits; 4464 (0x1170) is sent\n");
}

TEST_F(Quelinctl, SendWithoutAReplySucceedsButSaysSo) {
  // Restart has no reply.
  const Run restart = run({"--demo", "send", "0", "1", "0", "0", "0", "--wait", "200"});
  EXPECT_EQ(restart.status, 0);
  EXPECT_EQ(restart.out, "");
  EXPECT_EQ(restart.err, "quelinctl: no reply within 200 ms\n");
}

TEST_F(Quelinctl, PortNamesAreMatchedWithoutRegardToCase) {
  // The exact demo name, a spelling with other case, and --demo all reach the demo. port.back()
  // labels which one failed.
  for (const auto& port : std::vector<std::vector<std::string>>{
           {"--port", kDemoPortName}, {"--port", "demo virtual THEREMIN"}, {"--demo"}}) {
    std::vector<std::string> arguments = port;
    arguments.insert(arguments.end(), {"send", "0", "0", "111", "222", "333"});
    const Run sent = run(arguments);
    EXPECT_EQ(sent.status, 0) << port.back() << ": " << sent.err;
    EXPECT_EQ(sent.out, "0 0 111 65313 333\n") << port.back();
  }
}

TEST_F(Quelinctl, InfoOnTheDemoInstrument) {
  const Run info = run({"--port", kDemoPortName, "info"});
  EXPECT_EQ(info.status, 0) << info.err;
  // Each caption is a prefix that its line must start with, in this order; rfind(caption, 0) == 0
  // tests exactly that.
  const std::vector<std::string> captions = {"Model: ",
                                             "Serial Name: ",
                                             "Serial ID: ",
                                             "Firmware version: ",
                                             "Reference Oscillator ",
                                             "Variable Oscillator ",
                                             "Beat Frequency ",
                                             "Volume ADC Input ",
                                             "Volume Output ",
                                             "Current  Voice: ",
                                             "Volume Attack: ",
                                             "Name: "};
  std::vector<std::string> lines;
  std::istringstream out(info.out);
  for (std::string line; std::getline(out, line);) {
    lines.push_back(line);
  }
  // ASSERT ends the test when the count differs, before lines[i] could read past the end.
  ASSERT_EQ(lines.size(), captions.size()) << info.out;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(captions[i], 0), 0u) << lines[i];
  }
  // The demo's serial id line is compared in full.
  EXPECT_EQ(lines[2], "Serial ID: 2038-3650-0035-0028-3335-5111");
}

// A directory made where settings.ini belongs makes the save at close fail. info still exits 0 and
// reports that failure with the system's reason.
TEST_F(Quelinctl, ASettingsFileThatCannotBeWrittenIsToldOnStandardError) {
  // info reads the serial id, which the close stores.
  const fs::path settingsFile = configHome_ / "QuelinCenter" / "settings.ini";
  fs::create_directories(settingsFile);
  const Run info = run({"--port", kDemoPortName, "info"});
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_EQ(info.err, "Cannot save the settings to " + settingsFile.string() + ": Is a directory\n");
  // The failed save may not leave settings.ini.tmp behind.
  EXPECT_FALSE(fs::exists(settingsFile.string() + ".tmp"));
}

TEST_F(Quelinctl, DacSaysWhatItSet) {
  struct Case {
    std::vector<std::string> arguments;
    std::string result;
  };
  // A missing VALUE takes a default: level 2048 for a fixed level, and frequency code 1 (1 Hz) for
  // a waveform. Code 4 gives 1000 Hz, as the usage error's list of codes shows, and mode 0 prints
  // no value.
  const Case cases[] = {
      {{"pitch", "1", "4095"}, "Pitch DAC: mode 1 (fixed level), level 4095\n"},
      {{"pitch", "1"}, "Pitch DAC: mode 1 (fixed level), level 2048\n"},
      {{"volume", "4", "4"}, "Volume DAC: mode 4 (sine waveform), frequency 1000 Hz\n"},
      {{"volume", "2"}, "Volume DAC: mode 2 (3-level step waveform), frequency 1 Hz\n"},
      {{"pitch", "0"}, "Pitch DAC: mode 0 (normal operation)\n"},
  };
  for (const Case& c : cases) {
    // --seconds 0.3 keeps each DAC run short.
    std::vector<std::string> arguments = {"--demo", "dac", "--seconds", "0.3"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Run dac = run(arguments);
    EXPECT_EQ(dac.status, 0) << dac.err;
    EXPECT_EQ(dac.out, c.result);
  }
}

// The live views on the demo instrument: the picture as a PNG file of the view's size, and the
// page's values.
TEST_F(Quelinctl, ViewSavesTheLivePictureAndPrintsItsValues) {
  const fs::path volumePng = configHome_ / "volume.png";
  const Run volume = run({"--demo", "view", "volume", "--png", volumePng.string(), "--seconds", "1.5"});
  EXPECT_EQ(volume.status, 0) << volume.err;
  // The volume view prints its ADC value first, then Resonance, and then a percent value followed
  // by Phase delay.
  EXPECT_TRUE(volume.out.starts_with("ADC value: ")) << volume.out;
  EXPECT_NE(volume.out.find("\nResonance: "), std::string::npos) << volume.out;
  EXPECT_NE(volume.out.find(" %\nPhase delay: "), std::string::npos) << volume.out;
  // find giving anything but 0 means the output does not start with the dashes, so an ADC value
  // was read from a sweep.
  EXPECT_NE(volume.out.find("ADC value: - - -"), 0u) << "a sweep was drawn";
  EXPECT_EQ(pngSize(volumePng), (std::pair<int, int>{256, 256}));

  const fs::path pitchPng = configHome_ / "pitch.png";
  // Both time bases write the same PNG path in turn, and each run's picture size is checked right
  // after that run.
  for (const char* timeBase : {"0", "2"}) {
    const Run pitch = run({"--demo", "view", "pitch", "--timebase", timeBase, "--png", pitchPng.string()});
    EXPECT_EQ(pitch.status, 0) << pitch.err;
    EXPECT_TRUE(pitch.out.starts_with("Audio frequency: ")) << pitch.out;
    EXPECT_TRUE(pitch.out.ends_with(" Hz\n")) << pitch.out;
    // The pitch view's picture is 254 pixels wide and 256 high, against 256 by 256 for the volume
    // view.
    EXPECT_EQ(pngSize(pitchPng), (std::pair<int, int>{254, 256}));
  }
}

// Every usage error exits 2 and prints 'quelinctl: ' plus the message, then the help pointer, with
// nothing on standard output.
TEST_F(Quelinctl, UsageErrorsAreOneLineAndAPointerToTheHelp) {
  struct Case {
    std::vector<std::string> arguments;
    std::string whatIsWrong;
  };
  // Some cases carry --demo so that a port exists and parsing reaches the wrong value; the others
  // are refused before any port is needed. 'COM4' and 'demo' are usage errors because no list
  // entry matches them.
  const Case cases[] = {
      {{}, "no command"},
      {{"bogus"}, "unknown command 'bogus'"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"send", "1", "2"}, "send needs ID D1 D2 D3 D4, got 2 values"},
      {{"ports", "extra"}, "ports takes no arguments, got 'extra'"},
      {{"send", "--wait", "x"}, "--wait needs a number of milliseconds, not 'x'"},
      {{"info", "extra"}, "info takes no arguments, got 'extra'"},
      {{"dac", "volume"}, "dac needs volume|pitch MODE [VALUE], got 1 values"},
      {{"dac", "left", "1"}, "the DAC is 'volume' or 'pitch', not 'left'"},
      {{"dac", "pitch", "5"}, "MODE is 0 (normal), 1 (level), 2 (step), 3 (triangle) or 4 (sine), not '5'"},
      {{"--demo", "dac", "pitch", "4", "9"},
       "the frequency is 0 (0.1 Hz), 1 (1 Hz), 2 (10 Hz), 3 (100 Hz) or 4 (1000 Hz), not '9'"},
      {{"--demo", "dac", "pitch", "1", "5000"}, "the level is 0..4095, not '5000'"},
      {{"dac", "pitch", "1", "--seconds", "soon"}, "--seconds needs a number of seconds above 0, not 'soon'"},
      {{"--demo", "dac", "pitch", "1", "--seconds", "0"}, "--seconds needs a number of seconds above 0, not '0'"},
      {{"--demo", "send", "0", "abc", "0", "0", "x"}, "D1 'abc' is not a valid integer value"},
      {{"--port", "COM4", "send", "0", "0", "111", "222", "333"},
       "Port COM4 is not in the port list (quelinctl ports lists them)"},
      {{"--port", "demo", "info"}, "Port demo is not in the port list (quelinctl ports lists them)"},
      {{"voice"}, "voice needs a command: show, select, attack, mute, set, rename, store, save, load, diff"},
      {{"--demo", "config"}, "config needs a command: save, load"},
      {{"--demo", "voice", "select", "12"}, "the voice is 0..11, not '12'"},
      {{"--demo", "voice", "set", "1"}, "voice set needs ROW VALUE, got 1 values"},
      {{"--demo", "voice", "show", "all"}, "voice show takes no arguments, got 'all'"},
      {{"--demo", "config", "load"}, "config load needs FILE.cfg, got 0 values"},
      {{"table"}, "table needs a command: save, load, show"},
      {{"firmware"}, "firmware needs a command: check, write"},
      {{"--demo", "table", "save", "42", "x.tb"}, "the table is 0..41, not '42'"},
      {{"--demo", "table", "show", "1"}, "table show needs --png FILE"},
      {{"--demo", "table", "load", "1"}, "table load needs N FILE.tb, got 1 values"},
      {{"firmware", "check"}, "firmware check needs FILE.hex, got 0 values"},
      {{"--demo", "firmware", "write", "a.hex", "b.hex"}, "firmware write needs FILE.hex, got 2 values"},
      {{"view"}, "view needs a command: volume, pitch"},
      {{"--demo", "view", "volume"}, "view volume needs --png FILE"},
      {{"--demo", "view", "pitch", "now", "--png", "p.png"}, "view pitch takes no arguments, got 'now'"},
      {{"--demo", "view", "volume", "--timebase", "1", "--png", "v.png"}, "--timebase belongs to 'view pitch'"},
      {{"doctor", "now"}, "doctor takes no arguments, got 'now'"},
  };
  for (const Case& c : cases) {
    const Run result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.whatIsWrong;
    EXPECT_EQ(result.err, "quelinctl: " + c.whatIsWrong + "\nTry 'quelinctl --help'.\n");
    EXPECT_EQ(result.out, "");
  }
}

// The trace is opened before the port: a file that cannot be created stops the command before
// it talks to the instrument.
TEST_F(Quelinctl, ATraceFileThatCannotBeCreatedIsAUsageError) {
  // The missing folder means the trace file cannot be created, so the run ends with status 2 and
  // the system's reason before anything is printed.
  const std::string trace = (configHome_ / "no such folder" / "trace.txt").string();
  const Run result = run({"--demo", "--trace", trace, "info"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "quelinctl: cannot open the trace file '" + trace + "': No such file or directory\n");
  EXPECT_EQ(result.out, "");
}

TEST_F(Quelinctl, HelpAndVersion) {
  const Run help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("send ID D1 D2 D3 D4"), std::string::npos);
  EXPECT_NE(help.out.find("--demo"), std::string::npos);
  EXPECT_NE(help.out.find("--trace FILE"), std::string::npos);
  // Help given after a command still lists --trace.
  EXPECT_NE(run({"info", "--help"}).out.find("--trace FILE"), std::string::npos);
  EXPECT_NE(help.out.find("\n  doctor\n"), std::string::npos);
  const Run version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  // --version output starts with the program name and a space.
  EXPECT_EQ(version.out.rfind("quelinctl ", 0), 0u);
}

// Each command's help starts with its own usage line and never mentions the other command named in
// its case. The usage lines of ports and firmware check carry no port option.
TEST_F(Quelinctl, CommandHelpShowsThatCommandOnly) {
  struct Case {
    std::vector<std::string> arguments;
    std::string usage;
    std::string otherCommand;
  };
  const Case cases[] = {
      {{"send", "--help"}, "Usage: quelinctl [--port NAME | --demo] send ID D1 D2 D3 D4 [--hex] [--wait MS]\n", "dac "},
      {{"--help", "dac"},
       "Usage: quelinctl [--port NAME | --demo] dac volume|pitch MODE [VALUE] [--seconds S]\n",
       "send "},
      {{"ports", "-h"}, "Usage: quelinctl ports\n", "info"},
      {{"voice", "set", "--help"}, "Usage: quelinctl [--port NAME | --demo] voice set ROW VALUE\n", "config "},
      {{"config", "load", "-h"},
       "Usage: quelinctl [--port NAME | --demo] config load FILE.cfg [--no-backup]\n",
       "voice "},
      {{"voice", "--help"}, "Usage: quelinctl [--port NAME | --demo] voice COMMAND [ARGUMENTS]\n", "config "},
      {{"table", "load", "--help"},
       "Usage: quelinctl [--port NAME | --demo] table load N FILE.tb [--yes]\n",
       "firmware "},
      {{"table", "show", "-h"}, "Usage: quelinctl [--port NAME | --demo] table show N --png FILE\n", "voice "},
      {{"firmware", "check", "--help"}, "Usage: quelinctl firmware check FILE.hex\n", "table "},
      {{"doctor", "--help"}, "Usage: quelinctl [--port NAME | --demo] doctor\n", "voice "},
      {{"firmware", "write", "--help"},
       "Usage: quelinctl [--port NAME | --demo] firmware write FILE.hex [--yes]\n",
       "table "},
  };
  for (const Case& c : cases) {
    const Run help = run(c.arguments);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // rfind(usage, 0) == 0 checks that the usage line opens the output.
    EXPECT_EQ(help.out.rfind(c.usage, 0), 0u) << help.out;
    EXPECT_EQ(help.out.find(c.otherCommand), std::string::npos) << help.out;
  }
}

TEST_F(Quelinctl, VoiceShowListsTheDemoInstrumentsVoice) {
  const Run show = run({"--demo", "voice", "show"});
  EXPECT_EQ(show.status, 0) << show.err;
  // The voice name comes first, then one row per line: the name padded to a column, '= ' and the
  // value.
  EXPECT_EQ(show.out.rfind("Classic Theremin\nAlgN         = 1\nDFactor      = 128\n", 0), 0u) << show.out;
  EXPECT_EQ(show.err, "");
}

// Each command ends once the demo instrument reports what the command asked for.
TEST_F(Quelinctl, VoiceCommandsSayWhatTheInstrumentTook) {
  struct Case {
    std::vector<std::string> command;
    std::string result;
  };
  // The rename argument holds non-ASCII UTF-8 and a backslash. The name shown keeps those UTF-8
  // bytes and doubles the backslash, the escaping tested in terminal_text_test.
  const Case cases[] = {
      {{"select", "11"}, "Voice 11: Wobble Bass, Slow Sweep, Vibrato\n"},
      {{"attack", "2"}, "Volume attack: 2\n"},
      {{"mute", "on"}, "Mute: on\n"},
      {{"mute", "off"}, "Mute: off\n"},
      {{"rename", "Caf\xc3\xa9 \\ Bar"}, "Name: Caf\xc3\xa9 \\\\ Bar\n"},
      {{"store"}, "Voice 0 stored\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--demo", "voice"};
    arguments.insert(arguments.end(), c.command.begin(), c.command.end());
    const Run result = run(arguments);
    EXPECT_EQ(result.status, 0) << c.command.front() << ": " << result.err;
    EXPECT_EQ(result.out, c.result);
    EXPECT_EQ(result.err, "") << c.command.front();
  }
}

TEST_F(Quelinctl, VoiceSetHoldsTheValueToTheRowsRangeAsTheWindowDoes) {
  struct Case {
    std::string row;
    std::string value;
    std::string shown;
    std::string warning;
  };
  // A value outside the row's range is held to the nearest end and written with a warning, and the
  // exit stays 0. 99999 becomes 256 for row 2, and -5 becomes -1 for row 3.
  const Case cases[] = {
      {"2", "200", "DFactor      = 200\n", ""},
      {"2", "99999", "DFactor      = 256\n",
       "quelinctl: warning: 99999 is outside the parameter's range; 256 is written\n"},
      {"3", "-5", "TableN       = -1\n", "quelinctl: warning: -5 is outside the parameter's range; -1 is written\n"},
  };
  for (const Case& c : cases) {
    const Run set = run({"--demo", "voice", "set", c.row, c.value});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, c.shown);
    EXPECT_EQ(set.err, c.warning);
  }
  // Row 20 holds no parameter of the demo voice, which is a failure with status 1.
  const Run spacer = run({"--demo", "voice", "set", "20", "1"});
  EXPECT_EQ(spacer.status, 1);
  EXPECT_EQ(spacer.err, "Row 20 shows no parameter of this voice (quelinctl voice show lists its rows)\n");
}

TEST_F(Quelinctl, AFileTheWindowWouldRefuseIsRefusedBeforeThePortOpens) {
  const fs::path tiny = configHome_ / "tiny.vx";
  // Nine bytes hold too little for any of these file kinds, so each load of this file says No data
  // in file.
  std::ofstream(tiny) << "123456789";
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // A folder given as a file cannot be read. A file in a missing folder cannot be written, and the
  // message names that folder.
  const Case cases[] = {
      {{"voice", "load", tiny.string()}, "No data in file\n"},
      {{"voice", "diff", (configHome_ / "missing.vx").string()}, "Can't read file\n"},
      {{"config", "load", configHome_.string()}, "Can't read file\n"},
      {{"table", "load", "3", tiny.string(), "--yes"}, "No data in file\n"},
      {{"table", "load", "3", (configHome_ / "missing.tb").string()}, "Can't read file\n"},
      {{"table", "save", "3", (configHome_ / "no" / "t.tb").string()},
       "Cannot write " + (configHome_ / "no" / "t.tb").string() + ": no folder " + (configHome_ / "no").string() +
           "\n"},
      {{"table", "show", "3", "--png", (configHome_ / "no" / "t.png").string()},
       "Cannot write " + (configHome_ / "no" / "t.png").string() + ": no folder " + (configHome_ / "no").string() +
           "\n"},
      {{"firmware", "write", tiny.string(), "--yes"}, "No data in file\n"},
      {{"firmware", "check", (configHome_ / "missing.hex").string()}, "Can't read file\n"},
  };
  for (const Case& c : cases) {
    // No port is named or saved: the file is refused before one is looked for.
    const Run refused = run(c.arguments);
    // Were the file checked after the port lookup, the no-port message would show here instead.
    EXPECT_EQ(refused.status, 1) << c.message;
    EXPECT_EQ(refused.err, c.message);
    EXPECT_EQ(refused.out, "");
  }
}

TEST_F(Quelinctl, OutputThatCannotBeWrittenIsAFailure) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"ports"}, {"--help"}, {"--demo", "send", "0", "0", "111", "222", "333"}, {"--demo", "info"}}) {
    // All four runs, help included, exit 1 with the same message once writing to /dev/full fails.
    const Run result = runIntoAFullDevice(arguments);
    EXPECT_EQ(result.status, 1) << arguments.back();
    EXPECT_EQ(result.err, "quelinctl: cannot write the output: No space left on device\n") << arguments.back();
  }
}

// What the doctor finds depends on the machine; its form and its exit status do not.
TEST_F(Quelinctl, DoctorGivesOneVerdictPerLineAndFailsOnlyOnAFailure) {
  for (const bool demo : {true, false}) {
    // The run without --demo uses the fresh settings folder, so it has no saved port and notes
    // that on its first line.
    const Run doctor = demo ? run({"--demo", "doctor"}) : run({"doctor"});
    EXPECT_EQ(doctor.err, "");
    std::istringstream lines(doctor.out);
    std::string line;
    bool failed = false;
    std::vector<std::string> read;
    while (std::getline(lines, line)) {
      read.push_back(line);
      // Each line starts with a six-character verdict, and a FAIL line sets failed.
      failed = failed || line.starts_with("FAIL  ");
      EXPECT_TRUE(line.starts_with("ok    ") || line.starts_with("note  ") || line.starts_with("warn  ") ||
                  line.starts_with("FAIL  "))
          << line;
    }
    // The exit is 1 exactly when some line is a FAIL, and 0 otherwise.
    EXPECT_EQ(doctor.status, failed ? 1 : 0) << doctor.out;
    ASSERT_GE(read.size(), 3u) << doctor.out;
    EXPECT_EQ(read.front(), demo ? "ok    port DEMO Virtual theremin (--port): the built-in demo instrument"
                                 : "note  no saved port: pick one on the Misc page, or name one with --port "
                                   "(quelinctl ports lists them)");
    // The last line's text starts right after the six-character verdict with 'MIDI service: '.
    EXPECT_EQ(read.back().find("MIDI service: "), 6u) << read.back();
  }
}

TEST_F(Quelinctl, ListsThePortsQuietly) {
  const Run ports = run({"ports"});
  EXPECT_EQ(ports.status, 0);
  EXPECT_EQ(ports.err, "") << "nothing but the list, whatever MIDI service there is";
  // The demo port must be the last line of the list, whatever other ports the machine has.
  ASSERT_GE(ports.out.size(), std::string(kDemoPortName).size());
  EXPECT_EQ(ports.out.substr(ports.out.size() - std::string(kDemoPortName).size() - 1),
            std::string(kDemoPortName) + "\n");
}

}  // namespace
}  // namespace quelin
