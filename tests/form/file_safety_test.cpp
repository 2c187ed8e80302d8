// Saves that break off half-way keep the previous file, and loads that are refused never reach
// the instrument: judged on the emulated instrument's own record of what it was sent.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "firmware_fixture.h"
#include "support/file_size_limit.h"
#include "table_area_fixture.h"

namespace quelin {
namespace {

using filetest::fileBytes;
using filetest::putFile;

// The Voice Manager page with its table area: every file the page loads and saves at hand.
class FileSafety : public testing::TableAreaTest {
 protected:
  // Ticks until the page's poll ring runs again after whatever the last click started.
  void settle() { ASSERT_TRUE(untilPolling(400)); }

  // What the instrument was told so far: frames per command code, and block data frames.
  struct Received {
    std::map<std::uint16_t, std::uint32_t> commands;
    std::uint32_t dataFrames = 0;
  };
  Received received() { return {instrument().commandsReceived, instrument().dataFramesReceived}; }

  // The command codes the instrument got since `before`.
  static std::set<std::uint16_t> codesSince(const Received& before, const Received& now) {
    std::set<std::uint16_t> codes;
    for (const auto& [code, count] : now.commands) {
      const auto earlier = before.commands.find(code);
      if (count > (earlier == before.commands.end() ? 0u : earlier->second)) {
        codes.insert(code);
      }
    }
    return codes;
  }
};

// Each save is made to fail half-way by a file-size limit far below the file's length; the
// superuser the tests may run as passes by read-only folders, a size limit it cannot.
TEST_F(FileSafety, ASaveThatFailsHalfWayKeepsThePreviousFileByteForByte) {
  struct Case {
    const char* name;  // the file's name, its extension the kind
    Control& button;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"voice.vx", form().Button9, [] { return true; }},
      {"configuration.cfg", form().Button17, [&] { return !form().ProgressBar2.visible(); }},
      {"table.tb", form().Button19, [&] { return !form().ProgressBar1.visible(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folderOfCase = folder.path() / (std::string(c.name) + ".d");
    std::filesystem::create_directories(folderOfCase);
    const std::filesystem::path path = folderOfCase / c.name;
    const std::string previous = "; the user's previous file\r\n" + std::string(3000, 'x') + "\r\n";
    putFile(path, previous);
    h.ui.messages.clear();
    h.ui.nextPath = path.string();
    {
      const FileSizeLimit limit(200);
      c.button.userClick();
      ASSERT_TRUE(tickUntil(c.done, 400));
    }
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, "File not saved");
    EXPECT_EQ(fileBytes(path), previous);
    // Nothing left beside it: the half-written temporary file was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folderOfCase), std::filesystem::directory_iterator{}),
              1);
    settle();
  }
}

// Every refused load, on each load path: the instrument hears nothing that changes it (no
// parameter write, no voice or attack chosen, no slot store, no block, no commit, no restart),
// only the reads of the page going on.
TEST_F(FileSafety, ARefusedLoadSendsTheInstrumentNothing) {
  const std::string goodHex = testing::firmwareHex(testing::filledBlocks({4}));
  std::string badHexChecksum = goodHex;
  char& lastDigit = badHexChecksum[badHexChecksum.find("\r\n") - 1];  // the first record's checksum
  lastDigit = lastDigit == '0' ? '1' : '0';
  TableValues flat{};
  flat.fill(1000);
  const std::string goodTable = tableFileText(flat, filetest::fixedTime());

  struct Case {
    const char* name;
    Control& button;
    std::optional<std::string> file;  // none: the file does not exist
    bool dialogCancelled;
    MessageResult answer;           // to a question the load asks
    std::function<void()> decline;  // the page's own way of turning the loaded file down
    const char* message;            // empty: none
  };
  const auto noDecline = std::function<void()>{};
  const auto cancelTable = [&] { form().Button21.userClick(); };
  const Case cases[] = {
      {"voice: dialog cancelled", form().Button8, "", true, MessageResult::Ok, noDecline, ""},
      {"voice: unreadable", form().Button8, std::nullopt, false, MessageResult::Ok, noDecline, "Can't read file"},
      {"voice: nine bytes", form().Button8, "[CurrentV", false, MessageResult::Ok, noDecline, "No data in file"},
      {"configuration: dialog cancelled", form().Button11, "", true, MessageResult::Ok, noDecline, ""},
      {"configuration: unreadable", form().Button11, std::nullopt, false, MessageResult::Ok, noDecline,
       "Can't read file"},
      {"configuration: nine bytes", form().Button11, "[Settings", false, MessageResult::Ok, noDecline,
       "No data in file"},
      {"table: dialog cancelled", form().Button18, "", true, MessageResult::Ok, noDecline, ""},
      {"table: unreadable", form().Button18, std::nullopt, false, MessageResult::Ok, noDecline, "Can't read file"},
      {"table: seven bytes", form().Button18, "1, 2, 3", false, MessageResult::Ok, noDecline, "No data in file"},
      {"table: cancelled after reading", form().Button18, goodTable, false, MessageResult::Ok, cancelTable, ""},
      {"firmware: dialog cancelled", form().Button14, goodHex, true, MessageResult::Ok, noDecline, ""},
      {"firmware: unreadable", form().Button14, std::nullopt, false, MessageResult::Ok, noDecline, "Can't read file"},
      {"firmware: nine bytes", form().Button14, ":00000001", false, MessageResult::Ok, noDecline, "No data in file"},
      {"firmware: HEX checksum", form().Button14, badHexChecksum, false, MessageResult::Ok, noDecline,
       "INCORRECT DATA\r\n\r\nLine 1: Incorrect record checksum"},
      {"firmware: question declined", form().Button14, goodHex, false, MessageResult::Cancel, noDecline,
       "Next sections will be overwritten:\n   - code\n\nStart the process?  "},
  };

  // The commands that change what the instrument holds; block data changes it too.
  constexpr std::uint16_t kChanging[] = {cmd::kWriteVoiceWord, cmd::kStoreSlot,    cmd::kCommitBlock,
                                         cmd::kRestart,        cmd::kSelectVoice,  cmd::kSelectAttack,
                                         cmd::kSetMute,        cmd::kSetPhaseDelay};
  constexpr int kTicksAfterLoad = 100;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = folder.path() / (std::string(c.name) + ".in");
    if (c.file) {
      putFile(path, *c.file);
    }
    h.ui.messages.clear();
    h.ui.answers = {c.answer};
    h.ui.nextPath = c.dialogCancelled ? std::nullopt : std::optional<std::string>(path.string());
    const Received before = received();

    c.button.userClick();
    if (c.decline) {
      c.decline();
    }
    ticks(kTicksAfterLoad);

    if (*c.message == '\0') {
      EXPECT_TRUE(h.ui.messages.empty());
    } else {
      ASSERT_FALSE(h.ui.messages.empty());
      EXPECT_EQ(h.ui.messages[0].text, c.message);
    }
    const Received after = received();
    EXPECT_EQ(after.dataFrames, before.dataFrames);
    for (const std::uint16_t code : codesSince(before, after)) {
      EXPECT_EQ(std::count(std::begin(kChanging), std::end(kChanging), code), 0) << "command " << code;
    }
    EXPECT_EQ(instrument().blockWrites.blocksAnswered, 0u);
    settle();
  }
}

}  // namespace
}  // namespace quelin
