/*
 * Makes the decisions of a block write. decideWriteTurn reads the answer to the last commit under
 * the CommitRules of the kind of write. checkBlock compares the instrument's checksum with the one
 * sendBlock left in blockChecksum and builds the commit, and abandonCommit withdraws a write.
 */
#include "session/block_commit.h"

#include "protocol/block_transfer.h"
#include "protocol/commands.h"

namespace quelin::session {

WriteDecision decideWriteTurn(bool commitSent, std::uint16_t answer, bool allSent, const CommitRules& rules) {
  WriteDecision decision;
  if (commitSent) {
    switch (block::commitAnswerOf(answer)) {
      case block::CommitAnswer::Written:
        break;
      case block::CommitAnswer::Refused:
        return {WriteTurn::Abandon, rules.refused};
      case block::CommitAnswer::Failed:
        if (rules.failureEnds) {
          return {WriteTurn::Abandon, rules.failed};
        }
        // The notice is kept and the write still moves on to the next block or the finish.
        decision.notice = rules.failed;
        break;
    }
  }
  // Also reached when no commit was sent, so the answer to the starting ping is never examined.
  decision.turn = allSent ? WriteTurn::Finish : WriteTurn::SendBlock;
  return decision;
}

CheckDecision checkBlock(const SessionState& state, const Frame& answer, std::int32_t target, std::int32_t block) {
  // word1 is compared bit for bit as an unsigned value.
  const bool matches = static_cast<std::uint32_t>(answer.word1) == state.blockChecksum;
  // A check pair of 0 commits nothing, so a mismatched block is discarded.
  const std::int32_t pair = matches ? block::checkPair(target, block) : 0;
  return {matches, cmd::cmdCommitBlock(pair, target, block)};
}

Frame abandonCommit() {
  return cmd::cmdCommitBlock(0, 0, 0);
}

}  // namespace quelin::session
