#include "session/chunk_read.h"

#include "link/frame_sender.h"
#include "protocol/commands.h"
#include "protocol/frame_class.h"

namespace quelin::session {

void requestFirstChunk(SessionState& state, std::int32_t source) {
  state.table.tableFill.store(0);
  sendCommand(state, cmd::cmdSetMode(cmd::kModeSendStored, source, 0));
}

bool isChunkEnd(const Frame& frame) {
  return classifyIdByte(frame.id) == FrameClass::ChunkEnd;
}

ChunkProgress continueChunkRead(SessionState& state, std::int32_t source, std::int32_t total) {
  const std::int32_t received = state.table.tableFill.load();
  if (received >= total) {
    return {received, true};
  }
  sendCommand(state, cmd::cmdSetMode(cmd::kModeSendStored, source, received / kChunkValues));
  return {received, false};
}

}  // namespace quelin::session
