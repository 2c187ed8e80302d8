#pragma once

#include <chrono>
#include <cstdint>

namespace quelin::sim {

// Line trouble to put between the instrument and the program. All of it is deterministic for a
// given seed, so that a test can reproduce a run exactly.
struct Faults {
  bool silent = false;                     // nothing at all goes back
  std::uint32_t dropReplyEvery = 0;        // every Nth reply frame is lost; 0 = never
  double dropProbability = 0.0;            // each reply frame is lost with this chance (seeded)
  std::uint32_t corruptChecksumEvery = 0;  // every Nth reply frame gets a wrong checksum; 0 = never
  bool garbageBetweenFrames = false;       // random bytes (never F0) between frames on byte lines
  std::uint64_t seed = 1;
};

// Trouble of the instrument itself with the blocks the program writes into it. The line may be
// perfect: these come from the instrument's memory, so the program sees them only in the
// block's checksum answer and in the commit answer. Counted from the instrument's start.
struct BlockFaults {
  // Every Nth block answered arrives damaged: its checksum answer differs from the program's and
  // the block cannot be committed. 0 = never.
  std::uint32_t badBlockEvery = 0;
  // Every Nth commit of a good block is refused (0xEEEE) and nothing is written. 0 = never.
  std::uint32_t refuseCommitEvery = 0;
  // Every Nth commit of a good block fails (an answer other than written or refused) and the
  // memory keeps what it held. 0 = never. A commit both refused and failed is refused.
  std::uint32_t failCommitEvery = 0;
  // The instrument hangs in the middle of a transfer, at the Nth data frame or at the Nth
  // commit it hears: that frame is neither carried out nor answered, the block it was
  // receiving or holding for its commit is lost, and it hears and answers nothing more for
  // hangLength (0: for good). 0 = never.
  std::uint32_t hangAtDataFrame = 0;
  std::uint32_t hangAtCommit = 0;
  std::chrono::milliseconds hangLength{0};
};

// Trouble of the instrument's live streams (cmdSetMode modes 1 and 2). Counted from the
// instrument's start.
struct StreamFaults {
  // Every Nth volume sweep header carries a delay byte whose complement is wrong, which the
  // program refuses: its volume view stops until the page is entered again. 0 = never.
  std::uint32_t badVolumeHeaderEvery = 0;
  // The instrument takes the stream requests but sends no stream frame; it answers every
  // command as usual.
  bool noStreams = false;
};

// True for the Nth, 2Nth, ... of `count` events counted from 1; never when `every` is 0.
inline bool isEveryNth(std::uint64_t count, std::uint32_t every) {
  return every != 0 && count % every == 0;
}

}  // namespace quelin::sim
