#pragma once

#include <cstdint>

#include "link/session_state.h"
#include "protocol/frame.h"

namespace quelin {

// The only ways frames leave the program; main thread only. With no port open the frame is
// dropped. Every send records in writeTimedOut whether the port took the frame.
void sendFrame(SessionState& state, std::uint8_t id, std::int32_t word1, std::int32_t word2);
void sendCommand(SessionState& state, std::int32_t id, std::int32_t data1, std::int32_t data2, std::int32_t data3,
                 std::int32_t data4);
// The same, then processState = state, whatever became of the frame.
void sendCommandAndSetState(SessionState& state, std::int32_t id, std::int32_t data1, std::int32_t data2,
                            std::int32_t data3, std::int32_t data4, std::int32_t nextState);

// A built command (see protocol/commands.h), sent as the same frame.
void sendCommand(SessionState& state, const Frame& command);
void sendCommandAndSetState(SessionState& state, const Frame& command, std::int32_t nextState);

}  // namespace quelin
