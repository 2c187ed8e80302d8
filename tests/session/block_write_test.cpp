/*
 * Tests writing a block to the instrument. sendBlock sends 1024 values, four to a frame, as 256
 * frames with first, middle and last ids, and keeps a block checksum in the session state.
 * sendBufferBlock does the same from the table buffer, starting at the send cursor.
 * decideWriteTurn and checkBlock then judge the instrument's answers: whether the echoed checksum
 * matches, what commit frame to send, and whether to send the next block, finish or abandon with a
 * notice. Frames go to a recording port and are decoded back for checking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/block_transfer.h"
#include "protocol/commands.h"
#include "session/block_commit.h"
#include "session/block_sender.h"
#include "support/fakes.h"

namespace quelin::session {
namespace {

// A session whose frames go to a recording port.
struct Wire {
  SessionState state;
  testing::RecordingPort port;
  Wire() {
    state.link.setPort(&port);
    state.link.portKind.store(PortKind::Serial);
  }
  // Each recorded frame is decoded back to its id and words, so checks compare values, not bytes.
  std::vector<Frame> frames() const {
    std::vector<Frame> decoded;
    for (const FrameBytes& bytes : port.sent) {
      decoded.push_back(*decodeFrame(bytes));
    }
    return decoded;
  }
};

TEST(BlockSender, SendsTheBlockAsFirstMiddleAndLastFramesWithItsChecksum) {
  struct Case {
    const char* name;
    std::uint16_t (*valueAt)(std::size_t);
    std::uint32_t checksum;
  };
  // valueAt gives the value at each block index. One source has all values equal and the other
  // depends on position, so the checksum is tested both ways.
  const Case cases[] = {
      {"zeros", [](std::size_t) { return std::uint16_t{0}; }, 0x2AEBB900u},
      {"k at k", [](std::size_t k) { return static_cast<std::uint16_t>(k); }, 0x2711BD00u},
  };
  for (const Case& c : cases) {
    Wire wire;
    std::vector<std::size_t> progress;
    sendBlock(wire.state, c.valueAt, [&](std::size_t frame) { progress.push_back(frame); });
    const std::vector<Frame> sent = wire.frames();
    ASSERT_EQ(sent.size(), 256u) << c.name;
    EXPECT_EQ(sent.front().id, block::kFirstId) << c.name;
    EXPECT_EQ(sent[1].id, block::kMiddleId) << c.name;
    EXPECT_EQ(sent.back().id, block::kLastId) << c.name;
    // Frame n holds values 4n to 4n + 3 in data1 to data4, so frame 2 carries values 8 to 11.
    EXPECT_EQ(sent[2].data1(), c.valueAt(8)) << c.name;
    EXPECT_EQ(sent[2].data4(), c.valueAt(11)) << c.name;
    EXPECT_EQ(wire.state.blockChecksum, c.checksum) << c.name;
    // progress is called once per frame with that frame's index, 0 to 255.
    ASSERT_EQ(progress.size(), 256u) << c.name;
    EXPECT_EQ(progress.back(), 255u) << c.name;
  }
}

// The instrument answers the last frame at once, while the mailbox still holds the frame the
// tick is handling: a progress bar repainted after that frame would make the answer arrive too
// early and be dropped. Progress for every frame is shown, the last one's before it goes.
TEST(BlockSender, NothingFollowsTheLastFrame) {
  Wire wire;
  std::vector<std::size_t> framesSentAtProgress;
  sendBlock(
      wire.state, [](std::size_t) { return std::uint16_t{0}; },
      [&](std::size_t) { framesSentAtProgress.push_back(wire.port.sent.size()); });
  ASSERT_EQ(framesSentAtProgress.size(), 256u);
  // Each progress call records how many frames the port held at that moment. The first call sees
  // 1, so it runs after frame 0 goes. The last call sees 255, so it runs before frame 255 goes,
  // and nothing is sent after the last frame.
  EXPECT_EQ(framesSentAtProgress.front(), 1u);
  EXPECT_EQ(framesSentAtProgress[254], 255u);
  EXPECT_EQ(framesSentAtProgress.back(), 255u) << "the last frame's progress is shown before it goes";
  EXPECT_EQ(wire.port.sent.size(), 256u);
}

// The instrument may answer the last frame before the tick that sent the block has ended: the
// answer is kept for the next tick, not dropped because the mailbox still held the frame the
// tick was handling.
TEST(BlockSender, AnAnswerArrivingBeforeTheTickEndsIsKept) {
  struct AnsweringPort : FramePort {
    SessionState* state = nullptr;
    int sent = 0;
    SendOutcome send(const FrameBytes&) override {
      // The 256th send is the last frame. The answer is posted from inside send, before sendBlock
      // returns, as a fast instrument would.
      if (++sent == 256) {
        state->mailbox.post(Frame{0, 0x1234, 0});
      }
      return SendOutcome::Taken;
    }
  };
  SessionState state;
  AnsweringPort port;
  port.state = &state;
  state.link.setPort(&port);
  state.link.portKind.store(PortKind::Serial);
  // A frame already held and marked as being handled stands for the tick in progress. The later
  // answer must not be dropped because of it.
  state.mailbox.post(Frame{0, 0x0111, 0});  // the frame the tick handles
  state.mailbox.setHandling(true);
  sendBlock(
      state, [](std::size_t) { return std::uint16_t{0}; }, nullptr);
  const std::optional<Frame> waiting = state.mailbox.peek();
  ASSERT_TRUE(waiting.has_value());
  EXPECT_EQ(waiting->word1, 0x1234);
}

TEST(BlockSender, BufferBlockSendsFromTheCursorAndMovesItFourValuesAFrame) {
  Wire wire;
  for (std::size_t i = 0; i < TableBuffer::kSize; ++i) {
    // tableBuffer[i] = i - 2048, so index 1024 holds -1024 and index 2047 holds -1. Their 16-bit
    // forms are what data1 and data4 compare against.
    wire.state.table.tableBuffer[i].store(static_cast<std::int16_t>(i - 2048));
  }
  wire.state.sendCursor = 1024;
  std::vector<std::int32_t> cursors;
  sendBufferBlock(wire.state, [&](std::int32_t cursor) { cursors.push_back(cursor); });

  const std::vector<Frame> sent = wire.frames();
  ASSERT_EQ(sent.size(), 256u);
  EXPECT_EQ(sent.front().data1(), static_cast<std::uint16_t>(1024 - 2048));
  EXPECT_EQ(sent.back().data4(), static_cast<std::uint16_t>(2047 - 2048));
  // The cursor moves 4 per frame: 1028 after the first frame, 1024 + 256 × 4 = 2048 after the
  // last.
  EXPECT_EQ(wire.state.sendCursor, 2048);
  ASSERT_EQ(cursors.size(), 256u);
  EXPECT_EQ(cursors.front(), 1028);
  // bufferBlockSent names the block just sent; cursor 2048 ends block 1.
  EXPECT_EQ(bufferBlockSent(wire.state), 1);
}

TEST(BlockSender, BlockSentIsCountedWithinItsTarget) {
  SessionState state;
  // Block number is cursor / 1024 - 1: 1024 gives 0, 3072 gives 2, 4096 gives 3.
  for (const auto& [cursor, blockNumber] : {std::pair{1024, 0}, {4096, 3}, {3072, 2}}) {
    state.sendCursor = cursor;
    EXPECT_EQ(bufferBlockSent(state), blockNumber) << cursor;
  }
}

TEST(BlockCommit, WriteTurnFollowsTheCommitAnswer) {
  struct Case {
    const char* name;
    bool commitSent;
    std::uint16_t answer;
    bool allSent;
    CommitRules rules;
    WriteTurn turn;
    std::optional<NoticeText> notice;
  };
  const NoticeText tableFailed{"Data has been", "written with errors."};
  const NoticeText configFailed{"Data is written", "with errors."};
  // In these cases 0x5533 means written, 0xEEEE means refused, and 0x0001 or 0x0000 means failed.
  // The rules passed in decide whether a failure goes on, finishes or abandons, and which notice
  // is shown. Before a commit has been sent, the answer is not looked at.
  const Case cases[] = {
      {"start: echo not examined", false, 0x1234, false, kTableCommits, WriteTurn::SendBlock, std::nullopt},
      {"written, more to send", true, 0x5533, false, kTableCommits, WriteTurn::SendBlock, std::nullopt},
      {"written, all sent", true, 0x5533, true, kConfigurationCommits, WriteTurn::Finish, std::nullopt},
      {"table refused", true, 0xEEEE, false, kTableCommits, WriteTurn::Abandon,
       NoticeText{"Command transfer error.", "Process aborted."}},
      {"table failed goes on", true, 0x0001, false, kTableCommits, WriteTurn::SendBlock, tableFailed},
      {"configuration refused", true, 0xEEEE, true, kConfigurationCommits, WriteTurn::Abandon, kDataTransferError},
      {"configuration failed finishes", true, 0x0000, true, kConfigurationCommits, WriteTurn::Finish, configFailed},
      {"firmware failed ends", true, 0x0001, false, kFirmwareCommits, WriteTurn::Abandon,
       NoticeText{"FLASH error.", "Process aborted."}},
      {"firmware refused", true, 0xEEEE, false, kFirmwareCommits, WriteTurn::Abandon,
       NoticeText{"Command transfer error*.", "Process aborted."}},
  };
  for (const Case& c : cases) {
    const WriteDecision decision = decideWriteTurn(c.commitSent, c.answer, c.allSent, c.rules);
    EXPECT_EQ(decision.turn, c.turn) << c.name;
    EXPECT_EQ(decision.notice, c.notice) << c.name;
  }
}

TEST(BlockCommit, CheckCommitsWithTheCheckPairOrDiscards) {
  struct Case {
    std::uint32_t echoed;
    std::int32_t target;
    std::int32_t block;
    bool matches;
    std::uint16_t data2;
    std::uint16_t data3;
  };
  // data2 is the check pair: the low byte of target + block, with its complement in the high byte.
  // 0 + 0 gives 0xFF00, 3 + 2 gives 0xFA05 and -1 + 0 gives 0x01FE. data3 is the target as 16
  // bits. When the echoed checksum differs, data2 is 0 and the commit discards the block.
  const Case cases[] = {
      {0xCAFEF00D, 0, 0, true, 0xFF00, 0},
      {0xCAFEF00D, 3, 2, true, 0xFA05, 3},
      {0xCAFEF00D, -1, 0, true, 0x01FE, 0xFFFF},
      {0xCAFEF00E, -1, 0, false, 0, 0xFFFF},
  };
  for (const Case& c : cases) {
    SessionState state;
    state.blockChecksum = 0xCAFEF00D;
    const Frame answer{0, static_cast<std::int32_t>(c.echoed), 0};
    const CheckDecision decision = checkBlock(state, answer, c.target, c.block);
    EXPECT_EQ(decision.matches, c.matches);
    EXPECT_EQ(decision.commit.data1(), cmd::kCommitBlock);
    EXPECT_EQ(decision.commit.data2(), c.data2);
    EXPECT_EQ(decision.commit.data3(), c.data3);
    EXPECT_EQ(decision.commit.data4(), c.block);
  }
  // abandonCommit is a commit frame whose check pair, target and block are all 0.
  EXPECT_EQ(abandonCommit(), cmd::cmdCommitBlock(0, 0, 0));
}

}  // namespace
}  // namespace quelin::session
