#pragma once

#include "sim/command_handlers.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// cmdRestart, never answered. The instrument starts over: blocks being received or waiting for
// their commit are lost and it takes up the voice and attack level of its settings slot. A
// plain restart (Data3 0) then keeps it silent for restartSilence, as it starts again; a
// restart before a firmware write (Data3 1) starts its loader, which answers at once.
Replies restart(InstrumentState& state, const ReceivedCommand& command);

}  // namespace quelin::sim
