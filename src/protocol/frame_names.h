#pragma once

#include <cstdint>
#include <string_view>

#include "protocol/frame_class.h"

namespace quelin {

// The command set's names for what travels on the line, for the protocol trace. Each gives an
// empty name where the command set has none.

// A command code (Data1 of a frame with id 0): "cmdPing", "cmdReadModel", ...
std::string_view commandName(std::int32_t code);

// A frame the program sends, by its id (bits 1..6): the command id has no name of its own
// (its code names it); the data frames of a block are "dataFirst", "dataMiddle", "dataLast".
std::string_view dataFrameName(std::uint8_t id);

// A frame the instrument sends, by the class the receive side sorts it into: "reply",
// "chunkEnd", "streamSamples", ...; an ignored id has no name.
std::string_view frameClassName(FrameClass frameClass);

}  // namespace quelin
