/*
 * Sets up the default identity, the factory voices and the startup settings, and keeps the
 * fixed-size text fields zero-padded. Text goes in cut to the field length and comes out up to the
 * first zero byte. A text that fills the whole field therefore has no terminator and is read in
 * full.
 */
#include "sim/instrument_state.h"

#include <algorithm>

#include "sim/factory_voices.h"

namespace quelin::sim {

namespace {

template <std::size_t N>
void setText(std::array<char, N>& field, std::string_view text) {
  field.fill('\0');
  // A longer text is cut. "QUELIN TM-1" fills 11 of the model's 16 bytes and leaves 5 zero bytes,
  // while a 20-character text keeps only its first 16.
  std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
}

template <std::size_t N>
std::string_view textOf(const std::array<char, N>& field) {
  const auto end = std::find(field.begin(), field.end(), '\0');
  // With no zero byte, end is field.end() and the view spans all N characters.
  return {field.data(), static_cast<std::size_t>(end - field.begin())};
}

}  // namespace

InstrumentState::InstrumentState() {
  setModel("QUELIN TM-1");
  setSerialName("QTM-0042");
  serialId = {0x33355111, 0x00350028, 0x20383650};
  voiceMemory = factoryVoiceMemory();
  // Must run after voiceMemory is loaded, because it reads the startup words from it.
  applyStartupSettings();
}

bool InstrumentState::selectVoice(std::uint16_t voice) {
  if (voice >= VoiceMemory::kVoices) {
    return false;
  }
  currentVoice = voice;
  // Replaces any unsaved edits of the previous voice with the slot's stored copy.
  editedVoice = voiceMemory.slots[voice];
  return true;
}

// The settings words may hold anything (a configuration from a file sets up to 254): a value
// out of range keeps what the instrument had.
void InstrumentState::applyStartupSettings() {
  const auto inRange = [](std::int32_t value, std::size_t count) {
    return value >= 0 && static_cast<std::size_t>(value) < count;
  };
  const std::int32_t attack = voiceMemory.startupAttack();
  if (inRange(attack, VoiceMemory::kAttackLevels)) {
    attackLevel = static_cast<std::uint16_t>(attack);
  }
  const std::int32_t delay = voiceMemory.startupPhaseDelay();
  if (inRange(delay, VoiceMemory::kPhaseDelays)) {
    phaseDelay = static_cast<std::uint8_t>(delay);
  }
  const std::int32_t voice = voiceMemory.startupVoice();
  // An invalid startup voice reselects the current one, which still reloads editedVoice from its
  // slot.
  selectVoice(inRange(voice, VoiceMemory::kVoices) ? static_cast<std::uint16_t>(voice) : currentVoice);
}

void InstrumentState::setModel(std::string_view text) {
  setText(model, text);
}
void InstrumentState::setSerialName(std::string_view text) {
  setText(serialName, text);
}
std::string_view InstrumentState::modelText() const {
  return textOf(model);
}
std::string_view InstrumentState::serialNameText() const {
  return textOf(serialName);
}

std::uint32_t InstrumentState::received(std::uint16_t code) const {
  const auto found = commandsReceived.find(code);
  // A code never received reads as 0 without adding an entry to the map.
  return found == commandsReceived.end() ? 0 : found->second;
}

}  // namespace quelin::sim
