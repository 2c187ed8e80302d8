/*
 * Answers cmdRestart with no frames: records Data3, counts the restart, drops blocks, stops
 * streams and reloads startup settings.
 */
#include "sim/restart_handler.h"

#include "sim/block_writes.h"
#include "sim/live_stream.h"

namespace quelin::sim {

namespace {
constexpr std::uint16_t kBeforeFirmwareWrite = 1;
}  // namespace

Replies restart(InstrumentState& state, const ReceivedCommand& command) {
  state.lastRestart = {command.data3, state.lastRestart.count + 1};
  dropBlocks(state);
  stopStream(state);
  state.applyStartupSettings();
  // Every Data3 but 1, not only 0, silences.
  if (command.data3 != kBeforeFirmwareWrite) {
    state.silence.start(state.restartSilence);
  }
  return {};
}

}  // namespace quelin::sim
