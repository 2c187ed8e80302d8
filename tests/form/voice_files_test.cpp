/*
 * Tests the voice manager's file buttons. Save (Button9) writes the current voice's name and
 * parameters as text after a fixed header, and load (Button8) writes a file's voice into the
 * instrument's current voice. A load pings, enters the file-write state, sends eight name words
 * and then a word only for each parameter the file holds, and then reloads the voice list. Load
 * errors show a message and send nothing, and a cancelled dialog does nothing at all. The fixture
 * fixes the local clock so the header's creation line matches kFileStart.
 */
#include <filesystem>

#include "voice_manager_fixture.h"
#include "voices/file_test_helpers.h"

namespace quelin {
namespace {

using filetest::fileBytes;
using filetest::putFile;
using filetest::TemporaryFolder;

class VoiceFiles : public testing::VoiceManagerTest {
 protected:
  void SetUp() override {
    VoiceManagerTest::SetUp();
    // Pinning the clock keeps the creation line in each saved header the same from run to run.
    h.clock.local = filetest::fixedTime();
  }
  // Each test gets its own temporary folder for its files.
  TemporaryFolder folder;
};

constexpr const char* kFileStart = "; QuelinCenter - Voice file\r\n; Created: 6.3.2024 09:05\r\n\r\n[CurrentVoice]\r\n";

TEST_F(VoiceFiles, SaveWritesTheListAsItStands) {
  openPage();
  const auto path = folder.path() / "theremin.vx";
  h.ui.nextPath = path.string();
  form().Button9.userClick();
  EXPECT_EQ(h.ui.dialogsRun, std::vector<std::string>{"SaveDialog1"});
  const std::string bytes = fileBytes(path);
  // rfind with start position 0 can only match at index 0, so this checks that the file starts
  // with the header and the first parameters.
  EXPECT_EQ(bytes.rfind(std::string(kFileStart) + "Name= Classic Theremin\r\nParam0= 1           ; AlgN\r\n"
                                                  "Param1= 128         ; DFactor\r\n",
                        0),
            0u)
      << bytes;
  EXPECT_NE(bytes.find("Param6= -2000       ; N1  Yo\r\nParam7= 6000        ; N1  Yd\r\n"), std::string::npos);
  // Parameter 12's line ends the file.
  EXPECT_TRUE(bytes.ends_with("Param12= 0          ; Mod   +F/256\r\n"));
  EXPECT_TRUE(h.ui.messages.empty());
}

// No page has been opened here, so there is no voice to save and only the placeholder name line is
// written.
TEST_F(VoiceFiles, SaveWithoutAnInstrumentWritesTheNameLineOnly) {
  const auto path = folder.path() / "empty.vx";
  h.ui.nextPath = path.string();
  form().Button9.userClick();
  EXPECT_EQ(fileBytes(path), std::string(kFileStart) + "Name= - - -\r\n");
}

TEST_F(VoiceFiles, SaveThatFailsSaysSo) {
  // The missing folder makes the write fail, so the save reports it and leaves no file.
  const auto blocked = folder.path() / "no-such-folder" / "voice.vx";
  h.ui.nextPath = blocked.string();
  form().Button9.userClick();
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, "File not saved");
  EXPECT_FALSE(std::filesystem::exists(blocked));
}

TEST_F(VoiceFiles, CancelledDialogsDoNothing) {
  h.ui.nextPath.reset();
  const std::size_t start = mark();
  form().Button9.userClick();
  form().Button8.userClick();
  EXPECT_EQ(h.ui.dialogsRun, (std::vector<std::string>{"SaveDialog1", "OpenDialog1"}));
  EXPECT_TRUE(sentFrom(start).empty());
  EXPECT_TRUE(h.ui.messages.empty());
  // BitBtn4 becomes enabled after a change, so it staying disabled shows that nothing changed.
  EXPECT_FALSE(form().BitBtn4.enabled());
}

TEST_F(VoiceFiles, LoadWritesTheFilesVoiceIntoTheCurrentVoice) {
  // Parameters 2 and 5 are absent from the file, so they show whether the load keeps values it
  // does not mention.
  instrument().editedVoice.setParameter(2, 7);
  instrument().editedVoice.setParameter(5, 55);
  openPage();
  form().ListBox1.userSelectItem(3);
  ASSERT_TRUE(form().Panel21.visible());
  const auto path = folder.path() / "strings.vx";
  putFile(path,
          "; QuelinCenter - Voice file\r\n\r\n[CurrentVoice]\r\nName= Strings\r\nParam0= 1           ; AlgN\r\n"
          "Param1= 128         ; DFactor\r\nParam3= -300        ; Table Yo\r\nParam6= 0\r\n");
  h.ui.nextPath = path.string();
  form().Button8.userClick();
  EXPECT_EQ(h.ui.dialogsRun, std::vector<std::string>{"OpenDialog1"});
  EXPECT_TRUE(form().BitBtn4.enabled());
  EXPECT_EQ(processState(), voiceWriteFile);
  // The load starts with a ping before any word is written.
  EXPECT_EQ(sentFrom(0).back(), cmd::cmdPing());

  const std::size_t start = mark();
  ASSERT_TRUE(untilState(voicesReload, 5));
  const std::vector<Frame> writes = commandsFrom(start, cmd::kWriteVoiceWord);
  ASSERT_EQ(writes.size(), 8u + 4u);                            // the name, then only the parameters the file holds
  EXPECT_EQ(writes[0], cmd::cmdWriteVoiceWord(0, 0x69727453));  // "Stri"
  // Parameter words sit at byte 32 + 4 × index: Param0 at 32, Param3 at 44 and Param6 at 56.
  EXPECT_EQ(writes[8], cmd::cmdWriteVoiceWord(32, 1));
  EXPECT_EQ(writes[10], cmd::cmdWriteVoiceWord(44, -300));
  EXPECT_EQ(writes[11], cmd::cmdWriteVoiceWord(56, 0));
  // The load moves the selection to row 0 and hides the value panel.
  EXPECT_EQ(selectedRow(form()), 0);
  EXPECT_FALSE(form().Panel21.visible());

  ASSERT_TRUE(untilPolling(60));
  EXPECT_EQ(form().ListBox1.items()[0], "Strings");
  EXPECT_EQ(instrument().editedVoice.parameter(2), 7);  // not in the file: kept
  EXPECT_EQ(instrument().editedVoice.parameter(5), 55);
  EXPECT_EQ(instrument().editedVoice.parameter(6), 0);
  EXPECT_EQ(instrument().voiceMemory.slots[0].name(), "Classic Theremin");  // stored only by Apply
}

TEST_F(VoiceFiles, FileWithoutTheSectionClearsTheNameAndWritesNoParameter) {
  openPage();
  const auto path = folder.path() / "other.vx";
  // The name and parameter sit under a section other than [CurrentVoice], so none of them is read.
  putFile(path, "[Other]\r\nName= Elsewhere\r\nParam0= 3\r\n");
  h.ui.nextPath = path.string();
  form().Button8.userClick();
  const std::size_t start = mark();
  ASSERT_TRUE(untilState(voicesReload, 5));
  const std::vector<Frame> writes = commandsFrom(start, cmd::kWriteVoiceWord);
  ASSERT_EQ(writes.size(), 8u);
  for (const Frame& write : writes) {
    // All eight name words are zero, which clears the name; no parameter word follows.
    EXPECT_EQ(write.word2, 0);
  }
  EXPECT_EQ(instrument().editedVoice.name(), "");
  // Parameter 0 keeps its earlier value of 1, because no parameter was written.
  EXPECT_EQ(instrument().editedVoice.parameter(0), 1);
}

TEST_F(VoiceFiles, UnreadableFilesAreRefusedWithTheirMessage) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"missing.vx", std::nullopt, "Can't read file"},
      {"short.vx", std::string("[CurrentV"), "No data in file"},
  };
  for (const Case& c : cases) {
    const auto path = folder.path() / c.name;
    if (c.bytes) {
      putFile(path, *c.bytes);
    }
    h.ui.messages.clear();
    h.ui.nextPath = path.string();
    const std::size_t start = mark();
    form().Button8.userClick();
    ASSERT_EQ(h.ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(h.ui.messages[0].text, c.message);
    EXPECT_TRUE(sentFrom(start).empty()) << c.name;
    EXPECT_FALSE(form().BitBtn4.enabled());
  }
}

}  // namespace
}  // namespace quelin
