// quelinctl's Voice Manager commands against quelin-sim on a pseudo-terminal: voice and
// configuration files carried between the instrument, the files and a second instrument, the
// backup before a configuration load, and the instrument's own refusals.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/child_process.h"
#include "e2e/silent_line.h"
#include "e2e/simulator_session.h"

namespace quelin {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::SilentLine;

// Limit for each quelinctl run in this suite.
constexpr std::chrono::seconds kLimit{30};

// A file without its second line, "; Created: " and the minute it was written.
std::string withoutCreatedLine(const std::string& bytes) {
  // Position just after the first CR LF, where the second line starts.
  const std::size_t second = bytes.find("\r\n") + 2;
  // A file without that line is returned unchanged, so both sides of a comparison can pass through
  // this function.
  if (bytes.compare(second, 11, "; Created: ") != 0) {
    return bytes;
  }
  // Cuts from the start of the second line through its own CR LF.
  return bytes.substr(0, second) + bytes.substr(bytes.find("\r\n", second) + 2);
}

class VoiceCommands : public testing::SimulatorSession {
 protected:
  VoiceCommands() : SimulatorSession("quelin_e2e_voices", kLimit) {}

  using SimulatorSession::quelinctl;
  // Adds --port and the port first, so each call spells out only the command.
  Run quelinctl(const std::string& port, const std::vector<std::string>& command) const {
    std::vector<std::string> arguments = {"--port", port};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return quelinctl(arguments);
  }

  // Backups land under XDG_DATA_HOME, which the fixture points into the home folder.
  fs::path backups() const { return home_ / "data" / "QuelinCenter" / "backups"; }
};

TEST_F(VoiceCommands, ConfigLoadSavesTheInstrumentsConfigurationFirst) {
  std::string pty;
  // The space, slash and dots in this name test how it is turned into the backup file name.
  const auto sim = startSimulator(pty, {"--serial-name", "Ly ra/.."});
  ASSERT_FALSE(pty.empty()) << sim->err;
  const Run save = quelinctl(pty, {"config", "save", file("saved.cfg")});
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(save.out, "");
  EXPECT_NE(fileBytes(file("saved.cfg")).find("[Voice11]\r\nName= "), std::string::npos);

  const Run load = quelinctl(pty, {"config", "load", file("saved.cfg")});
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.err, "");
  ASSERT_FALSE(load.out.empty());
  // Removes the trailing newline; on success the load prints only the backup's path.
  const fs::path backup = load.out.substr(0, load.out.size() - 1);
  EXPECT_EQ(load.out, backup.string() + "\n");
  EXPECT_EQ(backup.parent_path(), backups());
  // "Ly ra/.." must start the name as "Ly_ra_..": the space and the slash become underscores, the
  // dots stay, and an underscore follows.
  EXPECT_EQ(backup.filename().string().rfind("Ly_ra_.._", 0), 0u) << backup;
  EXPECT_EQ(backup.extension(), ".cfg");
  // The backup must equal the configuration saved just before, apart from the Created line, whose
  // minute can differ between the two writes.
  EXPECT_EQ(withoutCreatedLine(fileBytes(backup)), withoutCreatedLine(fileBytes(file("saved.cfg"))));
}

TEST_F(VoiceCommands, AConfigurationCarriesToAnotherInstrumentUnchanged) {
  std::string first;
  const auto from = startSimulator(first);
  ASSERT_FALSE(first.empty()) << from->err;
  // Selecting, renaming and storing voice 3 makes this instrument's configuration different from a
  // fresh simulator's.
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"voice", "select", "3"}, {"voice", "rename", "Carried"}, {"voice", "store"}}) {
    const Run changed = quelinctl(first, command);
    ASSERT_EQ(changed.status, 0) << command[1] << ": " << changed.err;
  }
  ASSERT_EQ(quelinctl(first, {"config", "save", file("first.cfg")}).status, 0);
  const std::string carried = withoutCreatedLine(fileBytes(file("first.cfg")));
  // Selecting voice 3 shows up as the startup voice in the saved file.
  EXPECT_NE(carried.find("StartupVoice=  3\r\n"), std::string::npos);
  EXPECT_NE(carried.find("[Voice3]\r\nName= Carried\r\n"), std::string::npos);

  std::string second;
  const auto to = startSimulator(second);
  ASSERT_FALSE(second.empty()) << to->err;
  // With --no-backup, nothing is printed and no backups folder appears.
  const Run load = quelinctl(second, {"config", "load", file("first.cfg"), "--no-backup"});
  EXPECT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.out, "");
  EXPECT_FALSE(fs::exists(backups()));
  ASSERT_EQ(quelinctl(second, {"config", "save", file("second.cfg")}).status, 0);
  // Once loaded, the second instrument saves the same text as the first, apart from the Created
  // line.
  EXPECT_EQ(withoutCreatedLine(fileBytes(file("second.cfg"))), carried);
}

TEST_F(VoiceCommands, AVoiceFileIsSavedComparedAndLoaded) {
  std::string pty;
  const auto sim = startSimulator(pty);
  ASSERT_FALSE(pty.empty()) << sim->err;
  const Run select = quelinctl(pty, {"voice", "select", "1"});
  ASSERT_EQ(select.status, 0) << select.err;
  EXPECT_EQ(select.out, "Voice 1: Pure Sine\n");
  ASSERT_EQ(quelinctl(pty, {"voice", "save", file("sine.vx")}).status, 0);
  // A diff against the voice just saved must find no difference and exit 0.
  EXPECT_EQ(quelinctl(pty, {"voice", "diff", file("sine.vx")}).status, 0);

  ASSERT_EQ(quelinctl(pty, {"voice", "select", "0"}).status, 0);
  const Run differs = quelinctl(pty, {"voice", "diff", file("sine.vx")});
  // A difference makes diff exit 1, with its report on standard output starting with the current
  // voice name and the file's.
  EXPECT_EQ(differs.status, 1) << differs.err;
  EXPECT_EQ(differs.out.rfind("Classic Theremin  (file: Pure Sine)\n", 0), 0u) << differs.out;
  EXPECT_EQ(differs.err, "");

  const Run load = quelinctl(pty, {"voice", "load", file("sine.vx")});
  EXPECT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.out, "");
  const Run same = quelinctl(pty, {"voice", "diff", file("sine.vx")});
  EXPECT_EQ(same.status, 0) << same.out << same.err;
  EXPECT_EQ(same.out, "");
  // Loaded into voice 0, not stored: the voice shown is the file's.
  EXPECT_EQ(quelinctl(pty, {"voice", "show"}).out.rfind("Pure Sine\n", 0), 0u);
}

TEST_F(VoiceCommands, ARefusedCommitEndsWithTheNoticeAndLeavesTheBackup) {
  std::string pty;
  // The simulator refuses the commit at an interval of 1; the config save before the load still
  // has to succeed.
  const auto sim = startSimulator(pty, {"--refuse-commit-every", "1"});
  ASSERT_FALSE(pty.empty()) << sim->err;
  ASSERT_EQ(quelinctl(pty, {"config", "save", file("saved.cfg")}).status, 0);
  const Run load = quelinctl(pty, {"config", "load", file("saved.cfg")});
  EXPECT_EQ(load.status, 1);
  EXPECT_EQ(load.err, "Data transfer error.\nProcess aborted.\n");
  ASSERT_FALSE(load.out.empty());
  // The backup printed before the refusal stays on disk although the load failed.
  EXPECT_TRUE(fs::exists(load.out.substr(0, load.out.size() - 1))) << load.out;
}

TEST_F(VoiceCommands, ARejectedFileSendsNothing) {
  // Nothing answers on this line, so quelinctl can only have written to it; received() shows any
  // such bytes.
  SilentLine line;
  ASSERT_FALSE(line.path().empty());
  // Both files are too short to hold data; the .vx file has only a section header.
  std::ofstream(file("short.vx")) << "[Voice0]";
  std::ofstream(file("short.cfg")) << "123456789";
  struct Case {
    std::vector<std::string> command;
    std::string message;
  };
  const Case cases[] = {
      {{"voice", "load", file("short.vx")}, "No data in file\n"},
      {{"voice", "diff", file("missing.vx")}, "Can't read file\n"},
      {{"config", "load", file("short.cfg")}, "No data in file\n"},
      {{"config", "load", home_.string()}, "Can't read file\n"},
  };
  for (const Case& c : cases) {
    const Run refused = quelinctl(line.path(), c.command);
    EXPECT_EQ(refused.status, 1) << c.command[2];
    EXPECT_EQ(refused.err, c.message) << c.command[2];
    // received() drains what it reads, so each case sees only its own bytes.
    EXPECT_EQ(line.received(), std::vector<std::uint8_t>{}) << c.command[2] << " reached the line";
  }
  // Neither refused config load left a backup, so the file is checked before the instrument's
  // configuration is saved.
  EXPECT_FALSE(fs::exists(backups())) << "no backup is made for a file that is refused";
}

}  // namespace
}  // namespace quelin
