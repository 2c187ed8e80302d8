#include "sim/instrument.h"

#include "protocol/commands.h"
#include "sim/block_writes.h"
#include "sim/command_handlers.h"

namespace quelin::sim {

std::vector<FrameBytes> Instrument::receive(const FrameBytes& frame) {
  const auto decoded = decodeFrame(frame);
  if (!decoded) {
    return {};
  }
  if (decoded->id != cmd::kCommandId) {
    // A data frame of a block write: only the block's last frame is answered.
    ++state_.dataFramesReceived;
    const auto block = blockReceiver_.take(*decoded);
    return block ? answerBlock(state_, *block) : std::vector<FrameBytes>{};
  }
  const Frame& command = *decoded;
  const ReceivedCommand received{command.data1(), command.data2(), command.data3(), command.data4()};
  ++state_.commandsReceived[received.code];
  const CommandHandler handler = findCommandHandler(received.code);
  return handler ? handler(state_, received) : echoUnknownCommand(received);
}

std::vector<FrameBytes> Instrument::poll(std::chrono::nanoseconds /*elapsed*/) {
  // No stream is running yet: they start with cmdSetMode modes 1 and 2. (Mode 5's chunks are
  // the answer to their request.)
  return {};
}

}  // namespace quelin::sim
