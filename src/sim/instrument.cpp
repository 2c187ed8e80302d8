#include "sim/instrument.h"

#include "protocol/commands.h"
#include "sim/command_handlers.h"

namespace quelin::sim {

std::vector<FrameBytes> Instrument::receive(const FrameBytes& frame) {
  const auto decoded = decodeFrame(frame);
  if (!decoded) {
    return {};
  }
  if (decoded->id != cmd::kCommandId) {
    // Data frames of block transfers: counted; the block answers come with later work.
    ++state_.dataFramesReceived;
    return {};
  }
  const Frame& command = *decoded;
  const ReceivedCommand received{command.data1(), command.data2(), command.data3(), command.data4()};
  ++state_.commandsReceived[received.code];
  const CommandHandler handler = findCommandHandler(received.code);
  return handler ? handler(state_, received) : echoUnknownCommand(received);
}

std::vector<FrameBytes> Instrument::poll(std::chrono::nanoseconds /*elapsed*/) {
  // No stream is running yet: streams start with cmdSetMode modes 1, 2 and 5.
  return {};
}

}  // namespace quelin::sim
