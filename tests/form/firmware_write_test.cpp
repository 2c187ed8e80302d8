#include "firmware_fixture.h"
#include "link/frame_sender.h"
#include "protocol/block_transfer.h"
#include "session/block_commit.h"

namespace quelin {
namespace {

using testing::filledBlocks;
using testing::firmwareHex;
using testing::FirmwarePlacement;

const std::vector<std::size_t> kCodeStart = {4, 5, 6, 7, 8, 9, 10};

class FirmwareWrite : public testing::FirmwareTest {
 protected:
  // Loads and confirms a file of the given whole blocks.
  void startWriting(const std::vector<std::size_t>& blocks) {
    placements = filledBlocks(blocks);
    loadFirmware(putFirmwareFile(firmwareHex(placements)));
    ASSERT_TRUE(writing());
  }
  // The write ends when its bar goes or its notice shows.
  [[nodiscard]] bool untilWriteEnds(int limit = 1000) {
    return tickUntil([&] { return !writing() || form().Panel23.visible(); }, limit);
  }

  void expectNotice(const session::NoticeText& text) {
    EXPECT_TRUE(form().Panel23.visible());
    EXPECT_EQ(form().Label55.caption(), text.first);
    EXPECT_EQ(form().Label56.caption(), text.second);
    EXPECT_EQ(form().Panel23.bounds().left, 270);
    EXPECT_EQ(form().Panel23.bounds().top, 230);
    EXPECT_EQ(form().focused(), &form().Button23);
  }

  std::vector<FirmwarePlacement> placements;
};

TEST_F(FirmwareWrite, ConfirmationRestartsTheInstrumentForTheUpdateAndPingsIntoTheWrite) {
  const std::size_t start = mark();
  startWriting(kCodeStart);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, "Next sections will be overwritten:\n   - code\n\nStart the process?  ");
  EXPECT_EQ(h.ui.messages[0].caption, "");  // the application title
  EXPECT_EQ(h.ui.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(h.ui.messages[0].buttons, MessageButtons::OkCancelDefaultCancel);
  EXPECT_EQ(h.ui.dialogsRun, std::vector<std::string>{"OpenDialog4"});

  EXPECT_EQ(sentFrom(start), (std::vector<Frame>{cmd::cmdRestart(true), cmd::cmdPing()}));
  EXPECT_EQ(processState(), firmwareSendBlock);
  EXPECT_EQ(form().ProgressBar4.position(), 0);
  EXPECT_FALSE(form().ProgressBar3.visible());
  EXPECT_EQ(form().Label60.caption(), "Loading...");
  EXPECT_EQ(form().firmwareWrite().firmwareBlockCursor, 4);
  EXPECT_EQ(form().firmwareWrite().firmwareBlocksSent, 0);
  EXPECT_EQ(form().firmwareWrite().image.firmwareBlockCount, 7);
  expectControlsTaken(true);
}

TEST_F(FirmwareWrite, BlocksFourToTenGoTopDownEachCheckedAndCommittedThenTheInstrumentRestarts) {
  startWriting(kCodeStart);
  const std::size_t start = mark();
  const int repaints = h.ui.repaints;
  tick();  // the first reply: block 10 goes out
  std::vector<Frame> block = sentFrom(start);
  ASSERT_EQ(block.size(), 256u);
  const std::vector<std::uint8_t>& bytes = placements[6].bytes;  // block 10
  EXPECT_EQ(block[0], Frame::fromHalves(block::kFirstId, bytes[0] | bytes[1] << 8, bytes[2] | bytes[3] << 8,
                                        bytes[4] | bytes[5] << 8, bytes[6] | bytes[7] << 8));
  EXPECT_EQ(block[255].id, block::kLastId);
  EXPECT_EQ(processState(), firmwareCheckBlock);
  EXPECT_EQ(h.state.sendCursor, 10);
  EXPECT_EQ(form().ProgressBar4.position(), 14);  // (0 + 255 * 100 / 256) / 7
  EXPECT_GE(h.ui.repaints - repaints, 256);

  std::size_t next = mark();
  tick();  // the checksums agree: block 10 is committed into the FLASH
  EXPECT_EQ(sentFrom(next), std::vector<Frame>{cmd::cmdCommitBlock(0xF807, cmd::kTargetFirmware, 10)});
  EXPECT_EQ(processState(), firmwareSendBlock);

  next = mark();
  ASSERT_TRUE(untilWriteEnds());
  EXPECT_EQ(writtenBlocks(), (std::vector<std::uint16_t>{10, 9, 8, 7, 6, 5, 4}));
  const std::vector<Frame> commits = commandsFrom(start, cmd::kCommitBlock);
  ASSERT_EQ(commits.size(), 7u);
  for (std::size_t i = 0; i < commits.size(); ++i) {
    const std::int32_t written = 10 - static_cast<std::int32_t>(i);
    EXPECT_EQ(commits[i],
              cmd::cmdCommitBlock(block::checkPair(block::kFirmwareTarget, written), cmd::kTargetFirmware, written));
  }
  EXPECT_EQ(sentFrom(mark() - 1), std::vector<Frame>{cmd::cmdRestart()});
  EXPECT_EQ(h.state.idleTicks.load(), kForcedSilence);
  EXPECT_FALSE(form().Panel23.visible());
  EXPECT_EQ(form().Label60.caption(), "");
  expectControlsTaken(false);
  expectFlashHolds(placements, kCodeStart);

  const std::vector<std::string>& log = form().Memo4.lines();
  ASSERT_GE(log.size(), 14u);
  const std::vector<std::string> lastLines(log.end() - 14, log.end());
  EXPECT_EQ(lastLines[0], "10 cnt=0");
  EXPECT_EQ(lastLines[1], "Write: Nframe=10");
  EXPECT_EQ(lastLines[2], "9 cnt=1");
  EXPECT_EQ(lastLines[13], "Write: Nframe=4");

  // The instrument starts its new program, silent for a moment, and the page handshakes again.
  ASSERT_TRUE(untilReconnected());
  EXPECT_EQ(instrument().lastRestart.argument, 0);
  EXPECT_GT(instrument().framesUnheard, 0u);  // pings into the silence
  EXPECT_FALSE(form().Panel23.visible());
}

TEST_F(FirmwareWrite, AnImageWithoutBlocksToWriteRestartsTheInstrumentAtOnce) {
  // The write started on an image that holds nothing from block 4 on.
  form().firmwareWrite() = {};
  form().firmwareWrite().firmwareBlockCursor = 4;
  form().ProgressBar4.show();
  sendCommandAndSetState(h.state, cmd::cmdPing(), firmwareSendBlock);
  const std::size_t start = mark();
  tick();
  EXPECT_EQ(sentFrom(start), std::vector<Frame>{cmd::cmdRestart()});
  EXPECT_FALSE(writing());
  EXPECT_EQ(instrument().dataFramesReceived, 0u);
  ASSERT_TRUE(untilReconnected());
}

// The blocks of positions 4..10 are written in reverse: a range 4..10 only partly filled must
// still send exactly the blocks that hold data, each committed.
TEST_F(FirmwareWrite, APartlyFilledRangeFourToTenWritesExactlyItsBlocks) {
  const std::vector<std::size_t> blocks = {4, 6, 12};
  startWriting(blocks);
  ASSERT_TRUE(untilWriteEnds());
  EXPECT_FALSE(form().Panel23.visible());
  EXPECT_EQ(writtenBlocks(), (std::vector<std::uint16_t>{6, 4, 12}));
  EXPECT_EQ(instrument().dataFramesReceived, 3u * 256u);
  expectFlashHolds(placements, blocks);
  expectControlsTaken(false);
}

TEST_F(FirmwareWrite, TheFlashHoldsTheImageOfEverySectionIncludingTheZeroFillOfPartBlocks) {
  // Block 2 belongs to the instrument's loader, which is never written.
  placements = filledBlocks({2, 4, 5, 9, 10, 11, 12, 13, 64, 255});
  // Only a few bytes of block 200: the rest of it is written as zeros.
  placements.push_back({200 * 0x800 + 0x10, testing::filledBlock(200).bytes});
  placements.back().bytes.resize(24);
  loadFirmware(putFirmwareFile(firmwareHex(placements)));
  EXPECT_EQ(h.ui.messages.at(0).text,
            "Next sections will be overwritten:\n   - code\n   - voices\n   - tables\n\nStart the process?  ");
  ASSERT_TRUE(untilWriteEnds(3000));
  EXPECT_FALSE(form().Panel23.visible());
  EXPECT_EQ(writtenBlocks(), (std::vector<std::uint16_t>{10, 9, 5, 4, 11, 12, 13, 64, 200, 255}));
  expectFlashHolds(placements, {4, 5, 9, 10, 11, 12, 13, 64, 200, 255});
}

TEST_F(FirmwareWrite, FailuresAbandonTheWriteWithTheirOwnNoticeAndRestartTheInstrument) {
  struct Case {
    const char* name;
    sim::BlockFaults faults;
    session::NoticeText notice;
    bool forcedSilence;  // a refused or failed commit forces the re-handshake at once
  };
  const Case cases[] = {
      {"checksum differs", {.badBlockEvery = 2}, {"Data transfer error.", "Process aborted."}, false},
      {"commit refused", {.refuseCommitEvery = 2}, {"Command transfer error*.", "Process aborted."}, true},
      {"commit failed", {.failCommitEvery = 2}, {"FLASH error.", "Process aborted."}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshInstrument(c.faults);
    const std::size_t start = mark();
    startWriting(kCodeStart);
    ASSERT_TRUE(untilWriteEnds());

    // Block 10 was written; block 9 was the second, and the last one sent.
    expectNotice(c.notice);
    EXPECT_EQ(writtenBlocks(), std::vector<std::uint16_t>{10});
    EXPECT_EQ(instrument().dataFramesReceived, 2u * 256u);
    EXPECT_EQ(sentFrom(mark() - 1), std::vector<Frame>{cmd::cmdRestart()});
    EXPECT_EQ(h.state.idleTicks.load() >= kForcedSilence, c.forcedSilence);
    EXPECT_TRUE(writing());
    expectControlsTaken(true);

    // Silence follows the restart; the watchdog leaves the notice as it is and restarts
    // nothing more; the page handshakes again once the instrument is back.
    ASSERT_TRUE(untilReconnected());
    expectNotice(c.notice);
    EXPECT_EQ(commandsFrom(start, cmd::kRestart).size(), 2u);
    EXPECT_EQ(commandsFrom(start, cmd::kCommitBlock).size(), c.forcedSilence ? 2u : 1u);
    expectControlsTaken(true);  // until "OK"

    form().Button23.userClick();
    EXPECT_FALSE(writing());
    EXPECT_FALSE(form().Panel23.visible());
    expectControlsTaken(false);
  }
}

TEST_F(FirmwareWrite, AnInstrumentFallingSilentDuringTheWriteGetsOneRestartAndTheGenericNotice) {
  startWriting(kCodeStart);
  ticks(3);  // block 10 sent and committed
  h.port.answering = false;
  const std::size_t start = mark();
  ASSERT_TRUE(tickUntil([&] { return form().Panel23.visible(); }, 40));
  expectNotice(session::kDataTransferError);
  EXPECT_EQ(commandsFrom(start, cmd::kRestart), std::vector<Frame>{cmd::cmdRestart()});

  ticks(10);  // the silence goes on: pings only
  EXPECT_EQ(commandsFrom(start, cmd::kRestart).size(), 1u);
  EXPECT_GE(commandsFrom(start, cmd::kPing).size(), 10u);

  h.port.answering = true;
  ASSERT_TRUE(untilConnected());
  EXPECT_LT(processState(), firmwareSendBlock);  // the identity cycle, not the write
  expectNotice(session::kDataTransferError);
  EXPECT_TRUE(writing());
}

}  // namespace
}  // namespace quelin
