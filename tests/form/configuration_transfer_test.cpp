/*
 * Drives the form's voice page against the simulated instrument to check configuration transfer. A
 * save reads the stored configuration in four chunk requests, takes the controls while it runs and
 * writes the file. A load parses the file and shows it in Memo5, sends it as one block of 256
 * frames, then commits once the checksum agrees, pings, and sends attack and voice again. Fault
 * cases check the notice panel and what reaches the instrument's memory; unreadable files are
 * refused before anything is sent, and the last test checks which startup voices are taken.
 */
#include <filesystem>

#include "session/block_commit.h"
#include "voice_manager_fixture.h"
#include "voices/configuration_file.h"
#include "voices/file_test_helpers.h"

namespace quelin {
namespace {

using filetest::fileBytes;
using filetest::putFile;
using filetest::TemporaryFolder;

class ConfigurationTransfer : public testing::VoiceManagerTest {
 protected:
  // A fixed local time makes the saved file's timestamp match writeConfigurationFile called with
  // the same time.
  void SetUp() override {
    VoiceManagerTest::SetUp();
    h.clock.local = filetest::fixedTime();
    openPage();
  }

  // While the controls are taken, ProgressBar2 shows and the four controls are disabled; passing
  // false checks the reverse.
  void expectControlsTaken(bool taken) {
    EXPECT_EQ(form().ProgressBar2.visible(), taken);
    for (Control* control : {&form().Button11, &form().Button17, &form().TabControl1, &form().PageControl1}) {
      EXPECT_EQ(control->enabled(), !taken) << control->name();
    }
  }

  // A configuration file: startup voice 3 and attack 2, voice 0 named "Lead" with two
  // parameters, the other voices absent.
  std::filesystem::path leadFile() {
    const auto path = folder.path() / "lead.cfg";
    putFile(path,
            "; QuelinCenter - Theremin Configuration file\r\n\r\n[Settings]\r\nStartupVoice=  3\r\n"
            "StartupAttack= 2\r\n\r\n[Voice0]\r\nName= Lead\r\nParam0= 1           ; AlgN\r\n"
            "Param1= 64          ; DFactor\r\n");
    return path;
  }

  // Sets the path the file dialog returns, then clicks Button11, the load button here.
  void startLoad(const std::filesystem::path& path) {
    h.ui.nextPath = path.string();
    form().Button11.userClick();
  }

  TemporaryFolder folder;
};

TEST_F(ConfigurationTransfer, SaveReadsTheVoiceMemoryInFourChunksAndWritesTheFile) {
  const auto path = folder.path() / "saved.cfg";
  h.ui.nextPath = path.string();
  // The tag set to 2 shows up as the 2 passed to writeConfigurationFile below.
  form().GroupBox11.setTag(2);
  const std::size_t start = mark();
  form().Button17.userClick();
  EXPECT_EQ(h.ui.dialogsRun, std::vector<std::string>{"SaveDialog3"});
  expectControlsTaken(true);
  EXPECT_EQ(form().ProgressBar2.position(), 0);
  // Right after the click the read is only started, with the bar at 0.
  EXPECT_EQ(processState(), configReadStart);

  ASSERT_TRUE(tickUntil([&] { return !form().ProgressBar2.visible(); }, 30));
  expectControlsTaken(false);
  EXPECT_EQ(form().ProgressBar2.position(), 100);
  const std::vector<Frame> requests = commandsFrom(start, cmd::kSetMode);
  ASSERT_EQ(requests.size(), 4u);
  for (std::uint16_t chunk = 0; chunk < 4; ++chunk) {
    // There is one request per chunk, numbered 0 to 3, each for the stored configuration.
    EXPECT_EQ(requests[chunk], cmd::cmdSetMode(cmd::kModeSendStored, cmd::kStoredConfiguration, chunk));
  }
  EXPECT_EQ(processState(), voicesPollSummary);

  const auto memory = instrument().voiceMemory.values();
  const ConfigurationImage read = ConfigurationImage::fromTableWords(memory);
  // The page keeps exactly the image decoded from the instrument's voice memory, and the file is
  // written from that same image.
  EXPECT_EQ(page().image, read);
  EXPECT_EQ(fileBytes(path), writeConfigurationFile(read, 0, 2, filetest::fixedTime()));
  // Choir, the voice the simulated instrument holds in slot 2, reaches the file with its
  // parameter.
  EXPECT_NE(fileBytes(path).find("[Voice2]\r\nName= Choir\r\nParam0= 2           ; AlgN\r\n"), std::string::npos);
  EXPECT_TRUE(h.ui.messages.empty());
  ASSERT_TRUE(untilState(voicesPollLevels, 5));
}

TEST_F(ConfigurationTransfer, SaveThatCannotWriteSaysSoAndGivesTheControlsBack) {
  // A path inside a folder that does not exist makes the write fail.
  h.ui.nextPath = (folder.path() / "missing" / "x.cfg").string();
  form().Button17.userClick();
  ASSERT_TRUE(tickUntil([&] { return !form().ProgressBar2.visible(); }, 30));
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, "File not saved");
  expectControlsTaken(false);
}

TEST_F(ConfigurationTransfer, CancelledDialogsStartNothing) {
  // No path means both dialogs are cancelled, so neither button sends a frame or takes the
  // controls.
  h.ui.nextPath.reset();
  const std::size_t start = mark();
  form().Button17.userClick();
  form().Button11.userClick();
  EXPECT_TRUE(sentFrom(start).empty());
  expectControlsTaken(false);
}

TEST_F(ConfigurationTransfer, LoadWritesTheImageAsOneCheckedBlockAndCommitsIt) {
  startLoad(leadFile());
  expectControlsTaken(true);
  // Before any tick, the block is set to start at frame 0, and the file's startup voice and attack
  // are already shown.
  EXPECT_EQ(processState(), configWriteBlock);
  EXPECT_EQ(h.state.sendCursor, 0);
  // Memo5 holds 24 lines for each of 12 voices, 288 in all.
  ASSERT_EQ(form().Memo5.lines().size(), 12u * 24u);
  EXPECT_EQ(form().Memo5.lines()[1], "Voice0 9 64");
  EXPECT_EQ(currentVoice(form()), 3);
  EXPECT_EQ(currentAttack(form()), 2);

  std::size_t start = mark();
  // One tick sends the whole block of 256 frames and brings the progress bar to 100.
  tick();  // the echo: the block goes out
  const std::vector<Frame> block = sentFrom(start);
  ASSERT_EQ(block.size(), 256u);
  EXPECT_EQ(block[0], Frame::fromHalves(0x0E, 0x654C, 0x6461, 0, 0));  // "Lead" and its zero bytes
  EXPECT_EQ(block[4], Frame::fromHalves(0x10, 1, 0, 64, 0));           // Param0 = 1, Param1 = 64
  EXPECT_EQ(block[255].id, 0x12);
  EXPECT_EQ(processState(), configCheckBlock);
  EXPECT_EQ(form().ProgressBar2.position(), 100);
  // There are at least as many repaints as frames sent.
  EXPECT_GE(h.ui.repaints, 256);

  start = mark();
  tick();  // the instrument's checksum agrees: commit
  ASSERT_EQ(sentFrom(start).size(), 1u);
  // A single commit frame follows the agreeing checksum, and the state returns to
  // configWriteBlock.
  EXPECT_EQ(sentFrom(start)[0], cmd::cmdCommitBlock(0x01FE, 0xFFFF, 0));
  EXPECT_EQ(processState(), configWriteBlock);

  start = mark();
  tick();  // written: the end
  // The last step gives the controls back and sends only a ping.
  expectControlsTaken(false);
  EXPECT_EQ(sentFrom(start), std::vector<Frame>{cmd::cmdPing()});
  EXPECT_EQ(processState(), configWriteDone);

  // Enabled here so that the next step can be seen disabling it.
  form().BitBtn4.setEnabled(true);
  start = mark();
  tick();  // voice and attack again, and the page starts over
  // Attack goes out before voice, both with the values from the file.
  EXPECT_EQ(sentFrom(start), (std::vector<Frame>{cmd::cmdSelectAttack(2), cmd::cmdSelectVoice(3)}));
  EXPECT_EQ(processState(), voicesAwaitEcho);
  EXPECT_FALSE(form().BitBtn4.enabled());

  const sim::VoiceMemory& memory = instrument().voiceMemory;
  EXPECT_EQ(instrument().blockWrites.blocksWritten, 1u);
  EXPECT_EQ(memory.slots[0].name(), "Lead");
  EXPECT_EQ(memory.slots[0].parameter(1), 64);
  // Voice 1, absent from the file, was written as an empty name with zero parameters, while slot
  // 12 reads -1.
  EXPECT_EQ(memory.slots[1].name(), "");
  EXPECT_EQ(memory.slots[1].parameter(0), 0);
  EXPECT_EQ(memory.slots[12].parameter(0), -1);
  EXPECT_EQ(memory.startupVoice(), 3);
  EXPECT_EQ(memory.startupAttack(), 2);
  ASSERT_TRUE(untilPolling(80));
  EXPECT_EQ(instrument().currentVoice, 3);
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST_F(ConfigurationTransfer, TransferErrorsEndAsTheNoticeSays) {
  struct Case {
    const char* name;
    sim::BlockFaults faults;
    session::NoticeText notice;
    Frame lastCommit;
    bool written;
  };
  const Case cases[] = {
      {"checksum differs",
       {.badBlockEvery = 1},
       {"Data transfer error.", "Process aborted."},
       cmd::cmdCommitBlock(0, 0xFFFF, 0),
       false},
      {"commit refused",
       {.refuseCommitEvery = 1},
       {"Data transfer error.", "Process aborted."},
       cmd::cmdCommitBlock(0, 0, 0),
       false},
      {"commit failed",
       {.failCommitEvery = 1},
       {"Data is written", "with errors."},
       cmd::cmdCommitBlock(0x01FE, 0xFFFF, 0),
       false},
  };
  for (const Case& c : cases) {
    // Faults are set before the load. Clicking Button23 and waiting for polling bring the page to
    // rest between cases.
    instrument().blockWrites.faults = c.faults;
    form().Button23.userClick();
    ASSERT_TRUE(untilPolling(80)) << c.name;
    const std::size_t start = mark();
    startLoad(leadFile());
    ASSERT_TRUE(untilState(configWriteDone, 10)) << c.name;

    EXPECT_TRUE(form().Panel23.visible()) << c.name;
    EXPECT_EQ(form().Label55.caption(), c.notice.first) << c.name;
    EXPECT_EQ(form().Label56.caption(), c.notice.second) << c.name;
    EXPECT_EQ(form().Panel23.bounds().left, 56);
    EXPECT_EQ(form().Panel23.bounds().top, 312);
    EXPECT_EQ(form().focused(), &form().Button23);
    expectControlsTaken(true);  // until "OK"
    // The last commit frame tells the cases apart. A checksum fault sends 0 with 0xFFFF, a refused
    // commit sends 0 with 0, and a failed commit sends the same frame as a good write.
    const std::vector<Frame> commits = commandsFrom(start, cmd::kCommitBlock);
    ASSERT_FALSE(commits.empty()) << c.name;
    EXPECT_EQ(commits.back(), c.lastCommit) << c.name;
    // In every case the name Lead never reaches the instrument's memory.
    EXPECT_EQ(instrument().voiceMemory.slots[0].name() == "Lead", c.written) << c.name;

    // The write ends with the page's voice and attack sent again.
    const std::size_t end = mark();
    // Even after a fault, the voice is sent again exactly once.
    ASSERT_TRUE(untilState(voicesAwaitEcho, 5)) << c.name;
    EXPECT_EQ(commandsFrom(end, cmd::kSelectVoice).size(), 1u) << c.name;

    // OK hides the panel and gives the controls back.
    form().Button23.userClick();
    EXPECT_FALSE(form().Panel23.visible());
    expectControlsTaken(false);
  }
}

TEST_F(ConfigurationTransfer, UnreadableFilesAreRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    const char* message;
  };
  // For both cases nothing is sent, the controls stay free and Memo5 stays empty.
  const Case cases[] = {
      {"missing.cfg", std::nullopt, "Can't read file"},
      {"short.cfg", std::string("[Settings"), "No data in file"},
  };
  for (const Case& c : cases) {
    const auto path = folder.path() / c.name;
    if (c.bytes) {
      putFile(path, *c.bytes);
    }
    h.ui.messages.clear();
    const std::size_t start = mark();
    startLoad(path);
    ASSERT_EQ(h.ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(h.ui.messages[0].text, c.message);
    EXPECT_TRUE(sentFrom(start).empty()) << c.name;
    expectControlsTaken(false);
    EXPECT_TRUE(form().Memo5.lines().empty());
  }
}

TEST_F(ConfigurationTransfer, StartupValuesUpTo254AreTaken) {
  struct Case {
    const char* voiceText;
    std::int32_t voiceSent;
  };
  for (const Case& c : {Case{"20", 20}, Case{"255", 5}, Case{"-1", 5}}) {
    // The page's voice is 5 before each load. "20" is taken, while "255" and "-1" leave it at 5,
    // which is then the voice sent again.
    form().GroupBox4.setTag(5);
    const auto path = folder.path() / "startup.cfg";
    putFile(path, std::string("[Settings]\r\nStartupVoice=  ") + c.voiceText + "\r\n");
    startLoad(path);
    EXPECT_EQ(currentVoice(form()), c.voiceSent) << c.voiceText;
    const std::size_t start = mark();
    ASSERT_TRUE(untilState(voicesAwaitEcho, 10)) << c.voiceText;
    EXPECT_EQ(commandsFrom(start, cmd::kSelectVoice).back(), cmd::cmdSelectVoice(c.voiceSent)) << c.voiceText;
    // Waiting for polling lets each case start from a page at rest.
    ASSERT_TRUE(untilPolling(80)) << c.voiceText;
  }
}

}  // namespace
}  // namespace quelin
