#include "link/frame_sender.h"

namespace quelin {

void sendFrame(SessionState& state, std::uint8_t id, std::int32_t word1, std::int32_t word2) {
  // A request made while a reply is handled: its own answer may come back before the handler
  // ends, and must find the mailbox free.
  if (state.mailbox.handling()) {
    state.mailbox.release();
  }
  state.link.send(Frame{id, word1, word2});
}

void sendCommand(SessionState& state, std::int32_t id, std::int32_t data1, std::int32_t data2, std::int32_t data3,
                 std::int32_t data4) {
  sendFrame(state, static_cast<std::uint8_t>(id), wordFromHalves(data1, data2), wordFromHalves(data3, data4));
}

void sendCommandAndSetState(SessionState& state, std::int32_t id, std::int32_t data1, std::int32_t data2,
                            std::int32_t data3, std::int32_t data4, std::int32_t nextState) {
  sendCommand(state, id, data1, data2, data3, data4);
  state.processState.store(nextState);
}

void sendCommand(SessionState& state, const Frame& command) {
  sendFrame(state, command.id, command.word1, command.word2);
}

void sendCommandAndSetState(SessionState& state, const Frame& command, std::int32_t nextState) {
  sendCommand(state, command);
  state.processState.store(nextState);
}

}  // namespace quelin
