#pragma once

#include <cstdint>

#include "sim/command_handlers.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// The instrument's answer to cmdSetMode mode 5: chunk `chunk` (256 values) of what `target`
// holds as 64 table-samples frames, four values each, then the chunk-end frame. The preview
// chunk (0xFFFF) is the target's preview, or its first chunk. A target the instrument cannot
// read, or a chunk past its end, is answered with nothing.
Replies sendStoredChunk(const InstrumentState& state, std::uint16_t target, std::uint16_t chunk);

}  // namespace quelin::sim
