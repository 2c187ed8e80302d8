/*
 * Simulates the instrument's side of a block write. Data frames go to the receiver, and a
 * completed block is answered with its checksum and held in `pending`. A commit command then takes
 * `pending`, checks the target, the block number and the check pair, and writes through the
 * target's `write` function. `BlockFaults` counters decide which blocks come back damaged, which
 * commits are refused or fail, and when the instrument hangs; a hang drops both the block being
 * received and the pending one.
 */
#include "sim/block_writes.h"

#include <utility>

#include "protocol/block_transfer.h"
#include "sim/storage_targets.h"

namespace quelin::sim {

namespace {

// A damaged block sums differently from what the program sent.
constexpr std::uint32_t kDamagedChecksumOffset = 1;

FrameBytes checksumReply(std::uint32_t checksum) {
  // The 32-bit checksum goes out as Data1 (low half) and Data2 (high half), with Data3 and Data4
  // zero.
  return replyFrame(lowHalf(static_cast<std::int32_t>(checksum)), highHalf(static_cast<std::int32_t>(checksum)), 0, 0);
}

// The target and block number as the program computes the check pair: the target as a signed
// 16-bit number (0xFFFF is the configuration, -1), the block number as it is.
bool checkPairMatches(const ReceivedCommand& command) {
  const std::int32_t target = static_cast<std::int16_t>(command.data3);
  return command.data2 == block::checkPair(target, command.data4);
}

std::uint16_t commitAnswer(InstrumentState& state, const ReceivedCommand& command,
                           const std::optional<ReceivedBlock>& block) {
  const StorageTarget* target = findStorageTarget(state, command.data3);
  // Block numbers run from `firstBlock` inclusive to `blockEnd` exclusive.
  const bool blockExists = target && command.data4 >= target->firstBlock && command.data4 < target->blockEnd;
  // A refusal here covers a missing pending block, an unknown target, a block number out of range,
  // a target with no `write` function, or a check pair that does not match. None of these counts
  // as a good commit.
  if (!block || !blockExists || !target->write || !checkPairMatches(command)) {
    return block::kRefused;
  }
  auto& writes = state.blockWrites;
  ++writes.goodCommits;
  // Fault periods count good commits only. Refusal is tested before failure, so with both set to
  // 2, the second commit is refused rather than failed.
  if (isEveryNth(writes.goodCommits, writes.faults.refuseCommitEvery)) {
    return block::kRefused;
  }
  if (isEveryNth(writes.goodCommits, writes.faults.failCommitEvery)) {
    return kCommitFailed;
  }
  target->write(state, command.data3, command.data4, *block);
  ++writes.blocksWritten;
  return block::kWritten;
}

}  // namespace

Replies receiveDataFrame(InstrumentState& state, const Frame& frame) {
  const auto block = state.blockWrites.receiver.take(frame);
  return block ? answerBlock(state, *block) : Replies{};
}

Replies answerBlock(InstrumentState& state, const ReceivedBlock& block) {
  auto& writes = state.blockWrites;
  ++writes.blocksAnswered;
  if (isEveryNth(writes.blocksAnswered, writes.faults.badBlockEvery)) {
    // A damaged block is not kept, so the commit that follows it finds nothing and is refused.
    writes.pending.reset();
    return {checksumReply(block.checksum + kDamagedChecksumOffset)};
  }
  writes.pending = block;
  return {checksumReply(block.checksum)};
}

Replies commitBlock(InstrumentState& state, const ReceivedCommand& command) {
  // `pending` is emptied before the checks, so every commit uses up the waiting block whatever its
  // answer.
  const auto block = std::exchange(state.blockWrites.pending, std::nullopt);
  const std::uint16_t answer = commitAnswer(state, command, block);
  state.blockWrites.lastCommitAnswer = answer;
  return {replyFrame(answer, command.data2, command.data3, command.data4)};
}

void dropBlocks(InstrumentState& state) {
  state.blockWrites.receiver = BlockReceiver{};
  state.blockWrites.pending.reset();
}

bool hangsAt(InstrumentState& state, std::uint64_t count, std::uint32_t hangAt) {
  // A `hangAt` of 0 never hangs.
  if (hangAt == 0 || count != hangAt) {
    return false;
  }
  dropBlocks(state);
  const auto length = state.blockWrites.faults.hangLength;
  // A positive length silences the instrument for that time; zero or less silences it for good.
  if (length > std::chrono::milliseconds::zero()) {
    state.silence.start(length);
  } else {
    state.silence.startForGood();
  }
  return true;
}

}  // namespace quelin::sim
