#include "sim/voice_handlers.h"

namespace quelin::sim {

namespace {
constexpr std::uint16_t kComplementMask = 0xFFFF;

// The editing commands are acknowledged with the command itself. The program sends some of them
// with a state (a voice change, Apply, the slider) and goes on when the answer comes; others
// (attack, mute) without one, and the answer then stands in for the reply to its next request
// for one round. Voice words sent back to back in one tick are answered while the tick is still
// sending, so only the answer to the last one reaches the program.
Replies acknowledge(const ReceivedCommand& command) {
  return echoUnknownCommand(command);
}
}  // namespace

Replies readVoiceWords(InstrumentState& state, const ReceivedCommand& command) {
  const std::int32_t first = state.editedVoice.word(command.data2);
  const std::int32_t second = state.editedVoice.word(command.data4);
  return {replyFrame(lowHalf(first), highHalf(first), lowHalf(second), highHalf(second))};
}

Replies writeVoiceWord(InstrumentState& state, const ReceivedCommand& command) {
  state.editedVoice.setWord(command.data2, wordFromHalves(command.data3, command.data4));
  return acknowledge(command);
}

Replies storeSlot(InstrumentState& state, const ReceivedCommand& command) {
  const std::uint16_t slot = command.data2;
  if (command.data3 != (slot ^ kComplementMask)) {
    return acknowledge(command);  // a damaged frame must not store into a wrong slot
  }
  if (slot < VoiceMemory::kVoices) {
    state.voiceMemory.slots[slot] = state.editedVoice;
  } else if (slot == VoiceMemory::kSettingsSlot) {
    state.voiceMemory.setStartup(state.currentVoice, state.attackLevel);
    state.voiceMemory.setStartupPhaseDelay(state.phaseDelay);  // "Apply" on the Volume Input page
  }
  return acknowledge(command);
}

Replies selectVoice(InstrumentState& state, const ReceivedCommand& command) {
  state.selectVoice(command.data2);
  return acknowledge(command);
}

Replies selectAttack(InstrumentState& state, const ReceivedCommand& command) {
  if (command.data2 < VoiceMemory::kAttackLevels) {
    state.attackLevel = command.data2;
  }
  return acknowledge(command);
}

Replies setMute(InstrumentState& state, const ReceivedCommand& command) {
  state.mute = command.data2 != 0;
  return acknowledge(command);
}

}  // namespace quelin::sim
