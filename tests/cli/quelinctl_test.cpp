#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/child_process.h"
#include "link/demo_port_name.h"
#include "model/ini_settings.h"
#include "model/platform.h"

namespace quelin {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;

constexpr std::chrono::seconds kRunLimit{30};

// quelinctl with its own settings directory, so the tests never touch the user's settings.
class Quelinctl : public ::testing::Test {
 protected:
  Quelinctl() {
    configHome_ = fs::temp_directory_path() / ("quelinctl_test_" + std::to_string(::getpid()));
    fs::remove_all(configHome_);
    fs::create_directories(configHome_);
  }
  ~Quelinctl() override { fs::remove_all(configHome_); }

  struct Run {
    std::optional<int> status;
    std::string out;
    std::string err;
  };
  Run run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), QUELINCTL_PATH);
    ChildProcess child(arguments, {{"XDG_CONFIG_HOME", configHome_.string()}});
    EXPECT_TRUE(child.started());
    const std::optional<int> status = child.wait(kRunLimit);
    return {status, child.out, child.err};
  }
  void savePort(const std::string& name) const {
    IniSettings(configHome_ / "QuelinCenter" / "settings.ini").write(kCommunicationPortKey, name);
  }

  fs::path configHome_;
};

TEST_F(Quelinctl, SendsAConsoleRowToTheDemoInstrument) {
  const Run decimal = run({"--port", kDemoPortName, "send", "0", "0", "111", "222", "333"});
  EXPECT_EQ(decimal.status, 0) << decimal.err;
  EXPECT_EQ(decimal.out, "0 0 111 65313 333\n");
  EXPECT_EQ(decimal.err, "");

  const Run hex = run({"send", "0", "0", "111", "222", "333", "--hex", "--port", kDemoPortName});
  EXPECT_EQ(hex.status, 0) << hex.err;
  EXPECT_EQ(hex.out, "0x00 0x0000 0x006F 0xFF21 0x014D\n");
}

TEST_F(Quelinctl, UsesTheSavedPortAndDoesNotChangeIt) {
  savePort(kDemoPortName);
  const Run sent = run({"send", "0", "0", "111", "222", "333", "--wait", "500"});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.out, "0 0 111 65313 333\n");

  const Run other = run({"--port", "COM4", "send", "0", "0", "111", "222", "333"});
  EXPECT_EQ(IniSettings(configHome_ / "QuelinCenter" / "settings.ini").read(kCommunicationPortKey), kDemoPortName);
  EXPECT_EQ(other.status, 1);
}

TEST_F(Quelinctl, FailuresGiveTheProgramsMessage) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {"a COM name", {"--port", "COM4", "send", "0", "0", "111", "222", "333"}, 1, "Port COM4 is absent or busy!\n"},
      {"a missing device",
       {"--port", "/dev/quelin-no-such-device", "send", "0", "0", "0", "0", "0"},
       1,
       "Port /dev/quelin-no-such-device is absent or busy!\n"},
      {"not an integer",
       {"--port", kDemoPortName, "send", "0", "0", "111", "222", "x3"},
       1,
       "'x3' is not a valid integer value\n"},
  };
  for (const auto& c : cases) {
    const Run result = run(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.err, c.error) << c.what;
    EXPECT_EQ(result.out, "") << c.what;
  }
  const Run noPort = run({"send", "0", "0", "111", "222", "333"});
  EXPECT_EQ(noPort.status, 1);
  EXPECT_NE(noPort.err.find("--port"), std::string::npos) << noPort.err;
}

TEST_F(Quelinctl, InfoOnTheDemoInstrument) {
  const Run info = run({"--port", kDemoPortName, "info"});
  EXPECT_EQ(info.status, 0) << info.err;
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
  ASSERT_EQ(lines.size(), captions.size()) << info.out;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(captions[i], 0), 0u) << lines[i];
  }
  EXPECT_EQ(lines[2], "Serial ID: 2038-3650-0035-0028-3335-5111");
}

TEST_F(Quelinctl, ASettingsFileThatCannotBeWrittenIsToldOnStandardError) {
  // info reads the serial id, which the close stores.
  const fs::path settingsFile = configHome_ / "QuelinCenter" / "settings.ini";
  fs::create_directories(settingsFile);
  const Run info = run({"--port", kDemoPortName, "info"});
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_EQ(info.err, "Cannot save the settings to " + settingsFile.string() + ": Is a directory\n");
  EXPECT_FALSE(fs::exists(settingsFile.string() + ".tmp"));
}

TEST_F(Quelinctl, DacDrivesTheDemoInstrumentForAWhile) {
  const Run dac = run({"--port", kDemoPortName, "dac", "pitch", "1", "4095", "--seconds", "0.5"});
  EXPECT_EQ(dac.status, 0) << dac.err;
  EXPECT_EQ(dac.out, "The pitch DAC was driven in mode 1\n");
}

TEST_F(Quelinctl, UsageErrors) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{{},
                                                                     {"bogus"},
                                                                     {"--bogus"},
                                                                     {"send", "1", "2"},
                                                                     {"ports", "extra"},
                                                                     {"send", "--wait", "x"},
                                                                     {"info", "extra"},
                                                                     {"dac", "volume"},
                                                                     {"dac", "left", "1"},
                                                                     {"dac", "pitch", "5"},
                                                                     {"dac", "pitch", "4", "9"},
                                                                     {"dac", "pitch", "1", "--seconds", "soon"}}) {
    const Run result = run(arguments);
    EXPECT_EQ(result.status, 2) << (arguments.empty() ? "(none)" : arguments.front());
    EXPECT_NE(result.err.find("Usage: quelinctl"), std::string::npos);
  }
}

TEST_F(Quelinctl, HelpAndVersion) {
  const Run help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("send ID D1 D2 D3 D4"), std::string::npos);
  const Run version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("quelinctl ", 0), 0u);
}

TEST_F(Quelinctl, ListsThePortsQuietly) {
  const Run ports = run({"ports"});
  EXPECT_EQ(ports.status, 0);
  EXPECT_EQ(ports.err, "") << "nothing but the list, whatever MIDI service there is";
  ASSERT_GE(ports.out.size(), std::string(kDemoPortName).size());
  EXPECT_EQ(ports.out.substr(ports.out.size() - std::string(kDemoPortName).size() - 1),
            std::string(kDemoPortName) + "\n");
}

}  // namespace
}  // namespace quelin
