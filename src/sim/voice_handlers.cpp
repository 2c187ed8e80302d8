#include "sim/voice_handlers.h"

namespace quelin::sim {

namespace {
constexpr std::uint16_t kComplementMask = 0xFFFF;
}  // namespace

Replies readVoiceWords(InstrumentState& state, const ReceivedCommand& command) {
  const std::int32_t first = state.editedVoice.word(command.data2);
  const std::int32_t second = state.editedVoice.word(command.data4);
  return {replyFrame(lowHalf(first), highHalf(first), lowHalf(second), highHalf(second))};
}

Replies writeVoiceWord(InstrumentState& state, const ReceivedCommand& command) {
  state.editedVoice.setWord(command.data2, wordFromHalves(command.data3, command.data4));
  return {};
}

Replies storeSlot(InstrumentState& state, const ReceivedCommand& command) {
  const std::uint16_t slot = command.data2;
  if (command.data3 != (slot ^ kComplementMask)) {
    return {};  // a damaged frame must not store into a wrong slot
  }
  if (slot < VoiceMemory::kVoices) {
    state.voiceMemory.slots[slot] = state.editedVoice;
  } else if (slot == VoiceMemory::kSettingsSlot) {
    state.voiceMemory.setStartup(state.currentVoice, state.attackLevel);
  }
  return {};
}

Replies selectVoice(InstrumentState& state, const ReceivedCommand& command) {
  state.selectVoice(command.data2);
  return {};
}

Replies selectAttack(InstrumentState& state, const ReceivedCommand& command) {
  if (command.data2 < VoiceMemory::kAttackLevels) {
    state.attackLevel = command.data2;
  }
  return {};
}

Replies setMute(InstrumentState& state, const ReceivedCommand& command) {
  state.mute = command.data2 != 0;
  return {};
}

Replies restart(InstrumentState& state, const ReceivedCommand&) {
  state.blockWrites.pending.reset();
  state.applyStartupSettings();
  return {};
}

}  // namespace quelin::sim
