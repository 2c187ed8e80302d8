/*
 * Tests writing a loaded table into the chosen instrument table after the user answers "Yes"
 * (Button20). The page pings first, then for each of four 1024-value blocks it sends 256 data
 * frames, waits in the check state for the instrument's checksum, and sends a commit naming the
 * table and block. After the last commit it pings again and reads the new table's preview. The
 * fixture helpers load a recognisable pattern, judge each stored block as pattern or factory, and
 * count data frames. The fault table sets instrument-side faults and checks which notice appears
 * and which blocks changed.
 */
#include "protocol/block_transfer.h"
#include "session/block_commit.h"
#include "sim/factory_tables.h"
#include "table_area_fixture.h"

namespace quelin {
namespace {

// A table unlike any of the factory's: value k is (7k mod 8191) - 4096.
std::int16_t patternValue(std::size_t k) {
  // (7k) mod 8191 runs from 0 to 8190, so values stay within −4096..4094; for example k = 1 gives
  // −4089 and k = 1171 gives 8197 mod 8191 = 6, that is −4090.
  return static_cast<std::int16_t>(static_cast<int>((7 * k) % 8191) - 4096);
}

class TableWrite : public testing::TableAreaTest {
 protected:
  // Chooses the table, loads the pattern file and answers "Yes".
  void writePattern(int table) {
    chooseTable(table);
    load(tableFile("pattern.tb", patternValue));
    // An assertion here only ends this helper, so callers should check for failures before going
    // on.
    ASSERT_TRUE(form().Panel4.visible());
    form().Button20.userClick();
  }

  // Whether block b (1024 values) of the instrument's table holds the pattern, or else still
  // the factory's values.
  bool blockWritten(int table, std::size_t b) {
    // Block b covers entries b × kValues up to (b + 1) × kValues; block 2, for example, is entries
    // 2048..3071.
    const TableValues stored = instrumentTable(table);
    const std::vector<std::int16_t> factory = sim::factoryTable(static_cast<std::size_t>(table));
    bool pattern = true;
    bool original = true;
    for (std::size_t k = b * block::kValues; k < (b + 1) * block::kValues; ++k) {
      pattern = pattern && stored[k] == patternValue(k);
      // The two flags are kept apart, so a block that holds a mix of pattern and factory values
      // fails the check below.
      original = original && stored[k] == factory[k];
    }
    EXPECT_TRUE(pattern || original) << "block " << b << " of table " << table << " is neither";
    return pattern;
  }

  std::size_t dataFramesFrom(std::size_t start) {
    std::size_t count = 0;
    for (const Frame& frame : sentFrom(start)) {
      // Any frame whose id is not the command id is counted as a data frame.
      count += frame.id != cmd::kCommandId ? 1 : 0;
    }
    return count;
  }
};

TEST_F(TableWrite, YesWritesFourCheckedBlocksIntoTheChosenTableAndReadsItBack) {
  chooseTable(5);
  load(tableFile("pattern.tb", patternValue));
  std::size_t start = mark();
  form().Button20.userClick();
  EXPECT_FALSE(form().Panel4.visible());
  expectControlsTaken(true);
  EXPECT_EQ(form().ProgressBar1.position(), 0);
  // The send cursor starts at 0 and then grows by 1024 as each block goes out.
  EXPECT_EQ(h.state.sendCursor, 0);
  EXPECT_EQ(processState(), tableWriteBlock);
  EXPECT_EQ(sentFrom(start), std::vector<Frame>{cmd::cmdPing()});

  for (std::int32_t b = 0; b < 4; ++b) {
    start = mark();
    tick();  // the echo, or the commit's answer: the next block goes out
    const std::vector<Frame> frames = sentFrom(start);
    // 1024 values at four per frame make 256 frames per block.
    ASSERT_EQ(frames.size(), 256u) << "block " << b;
    const auto first = static_cast<std::size_t>(1024 * b);
    EXPECT_EQ(frames[0], Frame::fromHalves(0x0E, static_cast<std::uint16_t>(patternValue(first)),
                                           static_cast<std::uint16_t>(patternValue(first + 1)),
                                           static_cast<std::uint16_t>(patternValue(first + 2)),
                                           static_cast<std::uint16_t>(patternValue(first + 3))));
    EXPECT_EQ(frames[1].id, 0x10);
    EXPECT_EQ(frames[255].id, 0x12);
    EXPECT_EQ(processState(), tableCheckBlock);
    EXPECT_EQ(h.state.sendCursor, 1024 * (b + 1));
    // Each of the four blocks adds 25 to the progress, giving 25, 50, 75 and 100.
    EXPECT_EQ(form().ProgressBar1.position(), 25 * (b + 1));

    start = mark();
    tick();  // the instrument's checksum agrees: commit block b of table 5
    // The commit carries the check pair for table 5 and block b, together with the table and block
    // numbers.
    EXPECT_EQ(sentFrom(start), std::vector<Frame>{cmd::cmdCommitBlock(block::checkPair(5, b), 5, b)});
    EXPECT_EQ(processState(), tableWriteBlock);
  }

  start = mark();
  tick();  // the last commit was written: the end, and the preview of the new table
  expectControlsTaken(false);
  EXPECT_FALSE(form().Panel23.visible());
  EXPECT_EQ(sentFrom(start), std::vector<Frame>{cmd::cmdPing()});
  EXPECT_EQ(processState(), tablePreviewStart);
  // The picture is blanked to the awaiting colour while the new preview is read.
  EXPECT_EQ(shownPicture(), std::vector<std::uint32_t>(128 * 128, tablecolors::kAwaitingPreview.argb()));

  ASSERT_TRUE(untilPolling(20));
  for (std::size_t b = 0; b < 4; ++b) {
    EXPECT_TRUE(blockWritten(5, b)) << b;
  }
  // The instrument answered exactly one block write per block.
  EXPECT_EQ(instrument().blockWrites.blocksAnswered, 4u);
  EXPECT_EQ(shownPicture(), previewPicture(instrumentTable(5)));
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST_F(TableWrite, TransferErrorsEndAsTheNoticeSays) {
  struct Case {
    const char* name;
    sim::BlockFaults faults;
    session::NoticeText notice;
    std::vector<Frame> commits;  // for table `table`
    std::size_t dataFrames;
    std::array<bool, 4> written;
  };
  const auto pairFor = [](std::int32_t table, std::int32_t b) {
    return cmd::cmdCommitBlock(block::checkPair(table, b), table, b);
  };
  // A checksum mismatch ends the run after one block with a zero commit for table 11. A refused
  // commit is followed by a zero commit. Failed commits still send all four commits and 1024 data
  // frames. When every second commit fails, blocks 0 and 2 hold the pattern.
  const Case cases[] = {
      {"checksum differs",
       {.badBlockEvery = 1},
       {"Data transfer error.", "Process aborted."},
       {cmd::cmdCommitBlock(0, 11, 0)},
       256,
       {false, false, false, false}},
      {"commit refused",
       {.refuseCommitEvery = 1},
       {"Command transfer error.", "Process aborted."},
       {pairFor(12, 0), cmd::cmdCommitBlock(0, 0, 0)},
       256,
       {false, false, false, false}},
      {"commit failed",
       {.failCommitEvery = 1},
       {"Data has been", "written with errors."},
       {pairFor(13, 0), pairFor(13, 1), pairFor(13, 2), pairFor(13, 3)},
       1024,
       {false, false, false, false}},
      {"every second commit failed",
       {.failCommitEvery = 2},
       {"Data has been", "written with errors."},
       {pairFor(14, 0), pairFor(14, 1), pairFor(14, 2), pairFor(14, 3)},
       1024,
       {true, false, true, false}},
  };
  // Each case writes the next table, starting from 11, so every case starts from a table that
  // still holds factory values.
  int table = 11;
  for (const Case& c : cases) {
    // The instrument counts its faults from now.
    instrument().blockWrites = sim::BlockWriteRecord{};
    instrument().blockWrites.faults = c.faults;
    writePattern(table);
    const std::size_t start = mark();
    // Every fault case still ends by starting the preview read, within 20 ticks.
    ASSERT_TRUE(untilState(tablePreviewStart, 20)) << c.name;

    EXPECT_TRUE(form().Panel23.visible()) << c.name;
    EXPECT_EQ(form().Label55.caption(), c.notice.first) << c.name;
    EXPECT_EQ(form().Label56.caption(), c.notice.second) << c.name;
    EXPECT_EQ(form().Panel23.bounds().left, 584) << c.name;
    EXPECT_EQ(form().Panel23.bounds().top, 296) << c.name;
    EXPECT_EQ(form().focused(), &form().Button23) << c.name;
    EXPECT_EQ(commandsFrom(start, cmd::kCommitBlock), c.commits) << c.name;
    EXPECT_EQ(dataFramesFrom(start), c.dataFrames) << c.name;

    // The preview is read back; the controls stay taken until "OK".
    ASSERT_TRUE(untilPolling(20)) << c.name;
    expectControlsTaken(true, c.name);
    for (std::size_t b = 0; b < 4; ++b) {
      EXPECT_EQ(blockWritten(table, b), c.written[b]) << c.name << " block " << b;
    }
    EXPECT_EQ(shownPicture(), previewPicture(instrumentTable(table))) << c.name;

    // Only "OK" hides the notice and gives the controls back.
    form().Button23.userClick();
    EXPECT_FALSE(form().Panel23.visible()) << c.name;
    expectControlsTaken(false, c.name);
    ++table;
  }
}

}  // namespace
}  // namespace quelin
