#pragma once

#include <cstdint>

#include "protocol/frame.h"
#include "sim/block_receiver.h"
#include "sim/command_handlers.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// The instrument's answer to a commit whose write failed. The program reads any answer but
// written (0x5533) and refused (0xEEEE) as a failed write.
inline constexpr std::uint16_t kCommitFailed = 0x0BAD;

// A data frame of a block write: the block's last frame is answered (answerBlock), the others
// are not.
Replies receiveDataFrame(InstrumentState& state, const Frame& frame);

// The answer to a whole block: one reply whose word 1 is the instrument's checksum of it. The
// block then waits for its commit.
Replies answerBlock(InstrumentState& state, const ReceivedBlock& block);

// cmdCommitBlock: writes the waiting block into the target (Data3) as block number Data4 when
// Data2 is the check pair of the two, and answers in Data1 with written, refused or failed. A
// commit settles the waiting block whatever its answer: the program discards a block by
// committing it with Data2 = 0, which is refused.
Replies commitBlock(InstrumentState& state, const ReceivedCommand& command);

// A restart or a hang loses the block being received and the one waiting for its commit.
void dropBlocks(InstrumentState& state);

// The hang of BlockFaults: true, and the instrument has fallen silent, when `count` (the data
// frames or the commits heard so far, this one included) is the one it hangs at.
bool hangsAt(InstrumentState& state, std::uint64_t count, std::uint32_t hangAt);

}  // namespace quelin::sim
