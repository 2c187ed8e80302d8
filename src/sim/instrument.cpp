/*
 * Routes each received frame. Broken frames get nothing, and valid frames that arrive during a
 * silence are counted and dropped. Data frames are counted, checked against the data-frame hang
 * fault and then passed to the block receiver. Command frames are counted per code before their
 * handler runs. poll() advances the silence before the stream, so a silence that is still running
 * stops the stream before any frames are due.
 */
#include "sim/instrument.h"

#include "protocol/commands.h"
#include "sim/block_writes.h"
#include "sim/command_handlers.h"
#include "sim/live_stream.h"

namespace quelin::sim {

std::vector<FrameBytes> Instrument::receive(const FrameBytes& frame) {
  const auto decoded = decodeFrame(frame);
  if (!decoded) {
    return {};
  }
  // Tested after decoding, so only valid frames count as unheard.
  if (state_.silence.active()) {
    ++state_.framesUnheard;
    return {};
  }
  const BlockFaults& faults = state_.blockWrites.faults;
  if (decoded->id != cmd::kCommandId) {
    ++state_.dataFramesReceived;
    if (hangsAt(state_, state_.dataFramesReceived, faults.hangAtDataFrame)) {
      return {};
    }
    return receiveDataFrame(state_, *decoded);
  }
  const Frame& command = *decoded;
  const ReceivedCommand received{command.data1(), command.data2(), command.data3(), command.data4()};
  // The count includes this frame, so the first commit is seen as 1 when compared with the hang
  // fault.
  const std::uint32_t heard = ++state_.commandsReceived[received.code];
  if (received.code == cmd::kCommitBlock && hangsAt(state_, heard, faults.hangAtCommit)) {
    return {};
  }
  const CommandHandler handler = findCommandHandler(received.code);
  // A code with no handler gets the unknown-command echo rather than silence.
  return handler ? handler(state_, received) : echoUnknownCommand(received);
}

std::vector<FrameBytes> Instrument::poll(std::chrono::nanoseconds elapsed) {
  state_.silence.pass(elapsed);
  if (state_.silence.active()) {
    stopStream(state_);  // a hung instrument sends nothing, and a restarted one has forgotten the request
  }
  return streamFramesDue(state_, elapsed);
}

}  // namespace quelin::sim
