#pragma once

#include <cstdint>
#include <vector>

#include "sim/block_receiver.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// What the instrument keeps for the program to read in chunks (cmdSetMode mode 5) and to write
// in blocks (cmdCommitBlock), by the target number both commands carry in Data3: the
// configuration (0xFFFF), the waveform tables (0 .. table count - 1) and the firmware (0xFFFE,
// written only).
struct StorageTarget {
  using Read = std::vector<std::uint16_t> (*)(const InstrumentState& state, std::uint16_t target);
  using Write = void (*)(InstrumentState& state, std::uint16_t target, std::uint16_t blockNumber,
                         const ReceivedBlock& block);

  bool (*matches)(const InstrumentState& state, std::uint16_t target);
  // The content as 16-bit values, whole chunks of 256; nullptr when it cannot be read.
  Read read;
  // The 256 values of the preview chunk (0xFFFF); nullptr: the first chunk.
  Read preview;
  // Stores one block; nullptr when it cannot be written.
  Write write;
  // Block numbers firstBlock .. blockEnd - 1 may be written.
  std::uint16_t firstBlock;
  std::uint16_t blockEnd;
};

// The target a command names, or nullptr for none the instrument keeps.
const StorageTarget* findStorageTarget(const InstrumentState& state, std::uint16_t target);

}  // namespace quelin::sim
