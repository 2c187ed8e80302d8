#pragma once

#include <cstdint>

#include "link/session_state.h"
#include "protocol/frame.h"

namespace quelin::session {

// Reading stored data out of the instrument (cmdSetMode mode 5): each request asks for one
// chunk of 256 values, which arrive as table-sample frames into tableBuffer and are closed by a
// chunk-end frame in the mailbox. `source` is a table index, or the configuration (0xFFFF).
inline constexpr std::int32_t kChunkValues = 256;

// The first request; tableFill goes back to 0 before it, since the receive side fills the
// buffer as soon as the instrument answers.
void requestFirstChunk(SessionState& state, std::int32_t source);

// The frame a chunk-read state was handed: other frames than the chunk end are dropped.
bool isChunkEnd(const Frame& frame);

// At a chunk end: how much has arrived, and whether the read is complete; if not, the next
// chunk has been asked for (the state stays).
struct ChunkProgress {
  std::int32_t received = 0;
  bool complete = false;
};
ChunkProgress continueChunkRead(SessionState& state, std::int32_t source, std::int32_t total);

}  // namespace quelin::session
