/*
 * Drives the "Load firmware" button (Button14) through each way a load can be refused, and through
 * the progress shown while a file is scanned. Every refused case must send no frame at once and
 * show at most one message with the expected text, icon and buttons. It must also leave the
 * controls enabled, both progress bars hidden and the status label empty. After further ticks the
 * instrument must count no restart, data frame or commit, with the page still below
 * firmwareSendBlock in its identity cycle.
 */
#include <optional>

#include "firmware_fixture.h"

namespace quelin {
namespace {

using testing::filledBlocks;
using testing::firmwareHex;

class FirmwareLoad : public testing::FirmwareTest {};

// A file refused, a question declined or a dialog cancelled: the user is told what is wrong,
// the controls come back and nothing at all reaches the instrument.
TEST_F(FirmwareLoad, RefusedFilesAndDeclinedQuestionsSendNothing) {
  const std::string goodFile = firmwareHex(filledBlocks({4}));
  std::string lfOnly = goodFile;
  std::erase(lfOnly, '\r');
  // The last checksum digit of the third record (the address record, then two data records).
  std::string badChecksum = goodFile;
  // Each search starts one past the previous hit, so after three passes lineEnd is the CR of the
  // third record, and the character before it is that record's last checksum digit.
  std::size_t lineEnd = 0;
  for (int record = 0; record < 3; ++record) {
    lineEnd = badChecksum.find("\r\n", lineEnd + 1);
  }
  char& digit = badChecksum[lineEnd - 1];
  // Swapping between '0' and '1' changes the digit whatever it was, so the checksum no longer
  // matches.
  digit = digit == '0' ? '1' : '0';

  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: the file does not exist
    bool dialogCancelled;
    MessageResult answer;
    const char* message;  // empty: none
    MessageIcon icon;
    MessageButtons buttons;
  };
  // Blocks 0 and 3 alone give no section to write, so the load warns instead of asking; only the
  // declined question uses OK/Cancel with Cancel as the default.
  const Case cases[] = {
      {"dialog cancelled", goodFile, true, MessageResult::Ok, "", MessageIcon::None, MessageButtons::Ok},
      {"missing file", std::nullopt, false, MessageResult::Ok, "Can't read file", MessageIcon::None,
       MessageButtons::Ok},
      {"nine bytes", std::string(":00000001"), false, MessageResult::Ok, "No data in file", MessageIcon::None,
       MessageButtons::Ok},
      {"LF line ends", lfOnly, false, MessageResult::Ok, "INCORRECT DATA\r\n\r\nLine 1: Incorrect symbol",
       MessageIcon::None, MessageButtons::Ok},
      {"third record's checksum", badChecksum, false, MessageResult::Ok,
       "INCORRECT DATA\r\n\r\nLine 3: Incorrect record checksum", MessageIcon::None, MessageButtons::Ok},
      {"loader area only", firmwareHex(filledBlocks({0, 3})), false, MessageResult::Ok, "No sections was found.\n",
       MessageIcon::Warning, MessageButtons::Ok},
      {"question declined", goodFile, false, MessageResult::Cancel,
       "Next sections will be overwritten:\n   - code\n\nStart the process?  ", MessageIcon::Warning,
       MessageButtons::OkCancelDefaultCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = folder.path() / (std::string(c.name) + ".hex");
    if (c.file) {
      filetest::putFile(path, *c.file);
    }
    const std::size_t start = mark();
    // With no path queued the open dialog returns as cancelled; loadFirmware always queues a path,
    // so this case clicks the button itself.
    if (c.dialogCancelled) {
      h.ui.nextPath.reset();
      h.ui.messages.clear();
      form().Button14.userClick();
    } else {
      loadFirmware(path, c.answer);
    }
    EXPECT_TRUE(sentFrom(start).empty());
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(h.ui.messages.empty());
    } else {
      ASSERT_EQ(h.ui.messages.size(), 1u);
      EXPECT_EQ(h.ui.messages[0].text, c.message);
      EXPECT_EQ(h.ui.messages[0].caption, "");
      EXPECT_EQ(h.ui.messages[0].icon, c.icon);
      EXPECT_EQ(h.ui.messages[0].buttons, c.buttons);
    }
    expectControlsTaken(false);
    EXPECT_FALSE(form().ProgressBar3.visible());
    EXPECT_FALSE(writing());
    EXPECT_EQ(form().Label60.caption(), "");

    // Twenty ticks give the poll loop room to send anything a refused load might have queued; the
    // instrument's own counters must still read zero.
    ticks(20);
    EXPECT_EQ(instrument().lastRestart.count, 0u);
    EXPECT_EQ(instrument().dataFramesReceived, 0u);
    EXPECT_EQ(instrument().received(cmd::kCommitBlock), 0u);
    EXPECT_LT(processState(), firmwareSendBlock);  // the identity cycle goes on
  }
}

TEST_F(FirmwareLoad, TheCheckShowsItsProgressWhileTheFileIsScanned) {
  // Blocks 4 to 12 make a file of many kilobytes, so the scan must repaint at least once per 1024
  // bytes of text and end with the bar at 95 or more. Answering Cancel ends the load before any
  // write, and the bar is hidden again.
  const std::string file = firmwareHex(filledBlocks({4, 5, 6, 7, 8, 9, 10, 11, 12}));
  loadFirmware(putFirmwareFile(file), MessageResult::Cancel);
  EXPECT_GE(h.ui.repaints, static_cast<int>(file.size() / 1024));
  EXPECT_GE(form().ProgressBar3.position(), 95);
  EXPECT_FALSE(form().ProgressBar3.visible());
}

}  // namespace
}  // namespace quelin
