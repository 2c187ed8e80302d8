#pragma once

#include <cstdint>
#include <vector>

#include "protocol/frame.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// One received command (frame id 0): its code in Data1 and the arguments in Data2..Data4.
struct ReceivedCommand {
  std::uint16_t code = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint16_t data4 = 0;
};

using Replies = std::vector<FrameBytes>;
using CommandHandler = Replies (*)(InstrumentState&, const ReceivedCommand&);

// The handler of a command code, or nullptr for a code the instrument does not know.
CommandHandler findCommandHandler(std::uint16_t code);

// A command reply: frame id 0 with the four halves.
FrameBytes replyFrame(std::uint16_t data1, std::uint16_t data2, std::uint16_t data3, std::uint16_t data4);

// What the instrument says to a command it does not know: the command itself, so that a
// technician's console sees that the frame arrived.
Replies echoUnknownCommand(const ReceivedCommand& command);

}  // namespace quelin::sim
