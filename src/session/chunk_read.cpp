/*
 * Drives mode-5 reads one chunk at a time. start resets tableFill and asks for chunk 0. Each chunk
 * end compares tableFill with asked_ and then stops or asks for the chunk numbered received / 256.
 */
#include "session/chunk_read.h"

#include <algorithm>

#include "link/frame_sender.h"
#include "protocol/commands.h"
#include "protocol/frame_class.h"

namespace quelin::session {

bool isChunkEnd(const Frame& frame) {
  return classifyIdByte(frame.id) == FrameClass::ChunkEnd;
}

void ChunkRead::start(SessionState& state, std::int32_t source, std::int32_t total) {
  source_ = source;
  total_ = total;
  // A total below 256 asks for only that many values.
  asked_ = std::min(kChunkValues, total);
  state.table.tableFill.store(0);
  sendCommand(state, cmd::cmdSetMode(cmd::kModeSendStored, source, 0));
}

ChunkProgress ChunkRead::atChunkEnd(SessionState& state) {
  const std::int32_t received = state.table.tableFill.load();
  // Fewer or more values than asked both count as broken, and nothing more is requested.
  if (received != asked_) {
    return {received, ChunkTurn::Broken};
  }
  if (received >= total_) {
    return {received, ChunkTurn::Complete};
  }
  // With a total of 1024 and 256 received, asked_ becomes 512 and chunk 1 is requested.
  asked_ = std::min(received + kChunkValues, total_);
  sendCommand(state, cmd::cmdSetMode(cmd::kModeSendStored, source_, received / kChunkValues));
  return {received, ChunkTurn::NextAsked};
}

bool ChunkRead::whole(const SessionState& state) const {
  return state.table.tableFill.load() == total_;
}

}  // namespace quelin::session
