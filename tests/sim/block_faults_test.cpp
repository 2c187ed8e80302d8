// The instrument's own faults with the blocks written into it, on the tables and the firmware
// (the configuration's are in configuration_transfer_test.cpp): a damaged block, a refused or a
// failed commit, and a hang in the middle of a transfer.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>

#include "sim/block_writes.h"
#include "sim/factory_tables.h"
#include "sim/instrument.h"
#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using namespace std::chrono_literals;
using testing::answersPing;
using testing::writeBlock;
using Block = std::array<std::uint16_t, block::kValues>;

// A block filled with 1, computed at compile time by an immediately called lambda.
constexpr Block kOnes = [] {
  Block values{};
  values.fill(1);
  return values;
}();

// A place a block can be written, and whether it now holds kOnes.
struct Target {
  const char* name;
  std::int32_t target;
  std::int32_t block;
  // holdsOnes reads the instrument's state after the write and looks only where this target's
  // block lands.
  std::function<bool(const InstrumentState&)> holdsOnes;
};

const std::array<Target, 2> kTargets{{
    {"table 9, block 1", 9, 1,
     [](const InstrumentState& s) {
       // Block 1 of a table is values 1024 to 2047.
       const auto quarter = s.tables.table(9).subspan(1024, 1024);
       return std::ranges::all_of(quarter, [](std::int16_t v) { return v == 1; });
     }},
    {"firmware block 12", block::kFirmwareTarget, 12,
     [](const InstrumentState& s) {
       // The flash keeps the block as bytes, each value 1 appearing as a 1 then a 0, low byte
       // first.
       const auto bytes = s.flash.blockBytes(12);
       for (std::size_t i = 0; i < bytes.size(); ++i) {
         if (bytes[i] != (i % 2 == 0 ? 1 : 0)) {
           return false;
         }
       }
       return true;
     }},
}};

TEST(BlockFaults, EachHasItsEffectOnTablesAndFirmware) {
  struct Case {
    const char* name;
    BlockFaults faults;
    bool checksumAgrees;
    std::uint16_t answer;
    bool written;
  };
  // A bad block makes the echoed checksum disagree, and its commit is refused. A refused or failed
  // commit keeps the checksum right but leaves the target as it was. Each fault is set to hit
  // every time.
  const Case cases[] = {
      {"no fault", {}, true, block::kWritten, true},
      {"bad block", {.badBlockEvery = 1}, false, block::kRefused, false},
      {"refused commit", {.refuseCommitEvery = 1}, true, block::kRefused, false},
      {"failed commit", {.failCommitEvery = 1}, true, kCommitFailed, false},
  };
  for (const auto& target : kTargets) {
    for (const auto& c : cases) {
      // A fresh instrument for each target and case, so fault counts never carry over.
      Instrument instrument;
      instrument.state().blockWrites.faults = c.faults;
      const auto write = writeBlock(instrument, target.target, target.block, kOnes);
      EXPECT_EQ(write.checksumAgrees, c.checksumAgrees) << target.name << ": " << c.name;
      EXPECT_EQ(write.commitAnswer, c.answer) << target.name << ": " << c.name;
      EXPECT_EQ(target.holdsOnes(instrument.state()), c.written) << target.name << ": " << c.name;
    }
  }
}

// Four blocks of a table with every second commit failing: the write goes on, and the blocks
// whose commit failed keep what they held.
TEST(BlockFaults, AFailedCommitLeavesItsBlockAndNotTheOthers) {
  Instrument instrument;
  // With every second commit failing, commits 2 and 4 fail; those are blocks 1 and 3.
  instrument.state().blockWrites.faults.failCommitEvery = 2;
  std::vector<std::optional<std::uint16_t>> answers;
  for (std::int32_t b = 0; b < 4; ++b) {
    answers.push_back(writeBlock(instrument, 20, b, kOnes).commitAnswer);
  }
  EXPECT_EQ(answers, (std::vector<std::optional<std::uint16_t>>{block::kWritten, kCommitFailed, block::kWritten,
                                                                kCommitFailed}));
  const auto table = instrument.state().tables.table(20);
  const auto factory = factoryTable(20);
  // Indexes 0 and 2048 start blocks 0 and 2, which were written. Indexes 1024 and 3072 start
  // blocks 1 and 3, which keep their factory values.
  EXPECT_EQ(table[0], 1);
  EXPECT_EQ(table[1024], factory[1024]);
  EXPECT_EQ(table[2048], 1);
  EXPECT_EQ(table[3072], factory[3072]);
}

TEST(InstrumentHang, AtTheNthDataFrameNothingMoreIsAnswered) {
  Instrument instrument;
  auto& state = instrument.state();
  // Data frames are counted across writes. The first block is frames 1 to 256, so the hang falls
  // on the second block's 100th frame.
  state.blockWrites.faults.hangAtDataFrame = 256 + 100;  // in the middle of the second block
  const auto first = writeBlock(instrument, 3, 0, kOnes);
  EXPECT_TRUE(first.checksumAgrees);
  EXPECT_EQ(first.commitAnswer, block::kWritten);

  const auto second = writeBlock(instrument, 3, 1, kOnes);
  // Nothing of the second block is answered, so no checksum comes back and the commit gets no
  // answer either.
  EXPECT_EQ(second.blockAnswers, 0u);
  EXPECT_FALSE(second.commitAnswer);
  EXPECT_FALSE(answersPing(instrument));
  // An hour of polling does not end a hang set without a length.
  instrument.poll(1h);
  EXPECT_FALSE(answersPing(instrument)) << "a hang without a length lasts for good";
  EXPECT_TRUE(instrument.receive(testing::commandFrame(cmd::cmdRestart())).empty());
  // 356 = 256 from the first block plus 100 from the second, including the frame that hung.
  EXPECT_EQ(state.dataFramesReceived, 356u);
  EXPECT_EQ(state.framesUnheard, 156u + 4u);  // the rest of the block, commit, two pings, restart
  EXPECT_EQ(state.tables.table(3)[1024], factoryTable(3)[1024]);
}

TEST(InstrumentHang, AtTheNthCommitForItsLengthThenTheBlockIsGone) {
  Instrument instrument;
  auto& faults = instrument.state().blockWrites.faults;
  // The second commit hangs for 250 ms; the first, for block 10, goes through.
  faults.hangAtCommit = 2;
  faults.hangLength = 250ms;
  EXPECT_EQ(writeBlock(instrument, block::kFirmwareTarget, 10, kOnes).commitAnswer, block::kWritten);

  const auto hung = writeBlock(instrument, block::kFirmwareTarget, 9, kOnes);
  EXPECT_TRUE(hung.checksumAgrees) << "the block itself is answered";
  EXPECT_FALSE(hung.commitAnswer);
  EXPECT_FALSE(answersPing(instrument));
  // Polls add up: 249 ms leaves it hung, and one more makes 250, after which it answers again.
  instrument.poll(249ms);
  EXPECT_FALSE(answersPing(instrument));
  instrument.poll(1ms);
  EXPECT_TRUE(answersPing(instrument));

  // Committing block 9 again without resending it is refused, and the flash write order lists
  // block 10 alone.
  const auto again = testing::askInstrument(
      instrument, cmd::cmdCommitBlock(block::checkPair(block::kFirmwareTarget, 9), cmd::kTargetFirmware, 9));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].data1, block::kRefused) << "the block waiting for the hung commit was lost";
  EXPECT_EQ(instrument.state().flash.writeOrder(), std::vector<std::uint16_t>{10});
  EXPECT_EQ(writeBlock(instrument, block::kFirmwareTarget, 9, kOnes).commitAnswer, block::kWritten) << "it hangs once";
}

}  // namespace
}  // namespace quelin::sim
