/*
 * Drives the table page's file buttons tick by tick against a simulated instrument and checks what
 * goes over the port, what lands on disk and what the page shows. Saving (Button19) runs the save
 * dialog, takes the controls and pings, then reads the chosen table in sixteen chunks before
 * writing the file. Loading fills the working table and picture from the file and opens Panel4 to
 * ask before anything is written; Button21 drops the file. Each test calls mark() before an action
 * so that sentFrom and commandsFrom see only the frames that action caused.
 */
#include "sim/factory_tables.h"
#include "table_area_fixture.h"
#include "tables/table_file_reader.h"

namespace quelin {
namespace {

using filetest::fileBytes;
using filetest::putFile;

class TableFiles : public testing::TableAreaTest {
 protected:
  // Copies the values out of the page's shared table buffer, so tests can compare them before and
  // after an action.
  TableValues workingTable() { return tableBufferValues(h.state); }

  // Nothing was written into the instrument since `start`: no block frame, no commit.
  void expectNothingWritten(std::size_t start, const std::string& context) {
    // Any frame whose id is not the command id counts as a failure here, because such a frame
    // would be table data going out.
    for (const Frame& frame : sentFrom(start)) {
      EXPECT_EQ(frame.id, cmd::kCommandId) << context;
      if (frame.id == cmd::kCommandId) {
        EXPECT_NE(frame.data1(), cmd::kCommitBlock) << context;
      }
    }
    // The instrument side is checked too: a block it answered means a write reached it even if no
    // frame showed above.
    EXPECT_EQ(instrument().blockWrites.blocksAnswered, 0u) << context;
  }
};

TEST_F(TableFiles, SaveReadsTheChosenTableInSixteenChunksAndWritesTheFile) {
  chooseTable(9);
  const auto path = folder.path() / "nine.tb";
  h.ui.nextPath = path.string();
  const std::size_t start = mark();
  form().Button19.userClick();
  EXPECT_EQ(h.ui.dialogsRun, std::vector<std::string>{"SaveDialog2"});
  expectControlsTaken(true);
  EXPECT_EQ(form().ProgressBar1.position(), 0);
  EXPECT_EQ(processState(), tableReadStart);
  EXPECT_EQ(sentFrom(start), std::vector<Frame>{cmd::cmdPing()});

  // The progress bar hides when the transfer ends, so this waits up to 40 ticks for the whole
  // read.
  ASSERT_TRUE(tickUntil([&] { return !form().ProgressBar1.visible(); }, 40));
  expectControlsTaken(false);
  EXPECT_EQ(form().ProgressBar1.position(), 100);
  const std::vector<Frame> requests = commandsFrom(start, cmd::kSetMode);
  ASSERT_EQ(requests.size(), 16u);
  for (std::uint16_t chunk = 0; chunk < 16; ++chunk) {
    // Chunk k is asked for as stored data of table 9 with k as its index, counting 0 to 15 in
    // order.
    EXPECT_EQ(requests[chunk], cmd::cmdSetMode(cmd::kModeSendStored, 9, chunk));
  }
  EXPECT_EQ(processState(), voicesPollSummary);
  EXPECT_EQ(fileBytes(path), tableFileText(instrumentTable(9), filetest::fixedTime()));
  EXPECT_TRUE(h.ui.messages.empty());
  // After the save the page goes back to its usual poll, reaching the levels step within 5 ticks.
  ASSERT_TRUE(untilState(voicesPollLevels, 5));
}

TEST_F(TableFiles, SaveThatCannotWriteSaysSoAndGivesTheControlsBack) {
  // The parent folder does not exist, so the read finishes but writing the file fails.
  h.ui.nextPath = (folder.path() / "missing" / "x.tb").string();
  form().Button19.userClick();
  ASSERT_TRUE(tickUntil([&] { return !form().ProgressBar1.visible(); }, 40));
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, "File not saved");
  expectControlsTaken(false);
  EXPECT_EQ(processState(), voicesPollSummary);
}

// An instrument that falls silent during the read leaves no file behind; the page says so and
// starts over once it answers again.
TEST_F(TableFiles, SilenceDuringTheSaveAbortsItWithoutAFile) {
  const auto path = folder.path() / "cut.tb";
  h.ui.nextPath = path.string();
  form().Button19.userClick();
  // Five ticks let the read get under way before the instrument stops answering.
  ticks(5);
  h.port.answering = false;
  ASSERT_TRUE(tickUntil([&] { return !h.ui.messages.empty(); }, 40));
  EXPECT_EQ(h.ui.messages[0].text, "Data transfer error. \nProcess aborted. ");
  EXPECT_FALSE(form().ProgressBar1.visible());
  EXPECT_FALSE(std::filesystem::exists(path));
  h.port.answering = true;
  ASSERT_TRUE(untilPolling(60));
  expectControlsTaken(false);
  // The reconnect and the restart of polling still leave no partial file behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(TableFiles, CancelledDialogsDoNothing) {
  // With no next path the dialogs report a cancel, so neither button goes on to send or change
  // anything.
  h.ui.nextPath.reset();
  const TableValues before = workingTable();
  const std::size_t start = mark();
  form().Button19.userClick();
  form().Button18.userClick();
  EXPECT_EQ(h.ui.dialogsRun, (std::vector<std::string>{"SaveDialog2", "OpenDialog2"}));
  EXPECT_TRUE(sentFrom(start).empty());
  expectControlsTaken(false);
  EXPECT_FALSE(form().Panel4.visible());
  EXPECT_EQ(workingTable(), before);
}

TEST_F(TableFiles, LoadShowsTheFileAndAsksBeforeWriting) {
  // Value k is (k mod 64) × 128 − 4096: entry 0 is −4096, and entry 4095 has 4095 mod 64 = 63,
  // giving 3968.
  const auto path = tableFile("ramp.tb", [](std::size_t k) { return static_cast<int>(k % 64) * 128 - 4096; });
  const int repaints = h.ui.repaints;
  const std::size_t start = mark();
  load(path);

  EXPECT_EQ(h.ui.dialogsRun, std::vector<std::string>{"OpenDialog2"});
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_EQ(form().Label52.caption(), "ramp.tb");
  EXPECT_TRUE(form().Label52.visible());
  EXPECT_TRUE(form().Panel4.visible());
  EXPECT_EQ(form().focused(), &form().Button21);
  EXPECT_GT(h.ui.repaints, repaints);  // the dark picture while reading
  const TableValues loaded = workingTable();
  EXPECT_EQ(loaded[0], -4096);
  EXPECT_EQ(loaded[4095], 63 * 128 - 4096);
  Canvas expected(kTablePictureSize, kTablePictureSize);
  // The expected picture is drawn from the loaded values over the whole table, from 0 to
  // kTableSize.
  drawTableRange(expected, loaded, 0, static_cast<int>(kTableSize));
  EXPECT_EQ(shownPicture(), expected.pixels());
  // Column 0 holds the lower half of the ramp: 32 dots two rows apart, from the bottom row up.
  EXPECT_EQ(form().Image4.canvas()->pixel(0, 127), colors::kBlack.argb());
  EXPECT_TRUE(sentFrom(start).empty());

  // Until the user answers, the page polls as before and nothing is written.
  ticks(10);
  EXPECT_TRUE(polling());
  EXPECT_TRUE(form().Panel4.visible());
  expectNothingWritten(start, "waiting");
}

TEST_F(TableFiles, ExtraSymbolsAreReportedOnceAndTheNumbersStillUsed) {
  const TableValues before = workingTable();
  const auto path = folder.path() / "hand.tb";
  // Apart from the comment line, the text holds the numbers 1, 2 and −3, mixed with stray
  // characters.
  putFile(path, "; typed by hand\r\n1, 2a, -3 #\r\n");
  load(path);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, " Incorrect input file.\r\n  Extra symbols are ignored.");
  const TableValues loaded = workingTable();
  EXPECT_EQ(loaded[0], 1);
  EXPECT_EQ(loaded[1], 2);
  EXPECT_EQ(loaded[2], -3);
  // The entries after the file's last number keep what the working table held.
  EXPECT_TRUE(std::equal(loaded.begin() + 3, loaded.end(), before.begin() + 3));
  EXPECT_TRUE(form().Panel4.visible());
  EXPECT_EQ(form().Label52.caption(), "hand.tb");
}

TEST_F(TableFiles, RejectedFilesLeaveEverythingAsItWasAndSendNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"missing.tb", std::nullopt, "Can't read file"},
      {"short.tb", std::string("1, 2, 3"), "No data in file"},
  };
  for (const Case& c : cases) {
    const auto path = folder.path() / c.name;
    if (c.bytes) {
      putFile(path, *c.bytes);
    }
    // Messages are cleared for each case, so the count below covers only this load.
    h.ui.messages.clear();
    const TableValues before = workingTable();
    const std::vector<std::uint32_t> picture = shownPicture();
    const std::size_t start = mark();
    load(path);
    ASSERT_EQ(h.ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(h.ui.messages[0].text, c.message);
    EXPECT_EQ(workingTable(), before) << c.name;
    EXPECT_EQ(shownPicture(), picture) << c.name;
    EXPECT_FALSE(form().Panel4.visible()) << c.name;
    EXPECT_FALSE(form().Label52.visible()) << c.name;
    EXPECT_TRUE(sentFrom(start).empty()) << c.name;
    // Ten more ticks show that nothing is written later either.
    ticks(10);
    expectNothingWritten(start, c.name);
  }
}

TEST_F(TableFiles, CancelDropsTheFileAndShowsTheInstrumentsTableAgain) {
  chooseTable(4);
  const auto path = tableFile("flat.tb", [](std::size_t) { return 1000; });
  load(path);
  const std::size_t start = mark();
  form().Button21.userClick();
  EXPECT_FALSE(form().Panel4.visible());
  EXPECT_FALSE(form().Label52.visible());
  EXPECT_EQ(sentFrom(start), std::vector<Frame>{cmd::cmdPing()});
  // Cancelling starts a fresh preview read of the chosen table, which begins with a ping.
  EXPECT_EQ(processState(), tablePreviewStart);

  ASSERT_TRUE(untilPolling(20));
  EXPECT_EQ(shownPicture(), previewPicture(instrumentTable(4)));
  expectNothingWritten(start, "cancelled");
  const std::vector<std::int16_t> factory = sim::factoryTable(4);
  // The instrument's table 4 still holds its factory values.
  EXPECT_TRUE(std::equal(factory.begin(), factory.end(), instrumentTable(4).begin()));
  // Only the preview's 256 values were read over the file's.
  const TableValues working = workingTable();
  // Entry 255 is the last one the preview overwrote.
  EXPECT_EQ(working[255], outlineOf(instrumentTable(4))[255]);
  EXPECT_TRUE(std::all_of(working.begin() + 256, working.end(), [](std::int16_t v) { return v == 1000; }));
}

}  // namespace
}  // namespace quelin
