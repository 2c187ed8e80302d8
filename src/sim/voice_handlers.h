#pragma once

#include "sim/command_handlers.h"
#include "sim/instrument_state.h"

namespace quelin::sim {

// The instrument's side of the Voice Manager's commands. Only the reads answer: the program
// sends the others without waiting, and an answer would be taken for the reply to its next
// request.

// cmdReadVoiceWords: word 1 = the current voice's word at byte address Data2, word 2 = the one
// at Data4.
Replies readVoiceWords(InstrumentState& state, const ReceivedCommand& command);
// cmdWriteVoiceWord: Data4:Data3 into the current voice at byte address Data2.
Replies writeVoiceWord(InstrumentState& state, const ReceivedCommand& command);
// cmdStoreSlot: the current voice as edited into voice slot 0..11, or the current voice, attack
// level and phase delay into the settings slot 15 as the ones to start with. Data3 must be the
// slot's complement.
Replies storeSlot(InstrumentState& state, const ReceivedCommand& command);
// cmdSelectVoice: another current voice, loaded from its slot (unstored edits are lost).
Replies selectVoice(InstrumentState& state, const ReceivedCommand& command);
Replies selectAttack(InstrumentState& state, const ReceivedCommand& command);
Replies setMute(InstrumentState& state, const ReceivedCommand& command);

}  // namespace quelin::sim
