#include "sim/instrument_state.h"

#include <algorithm>

namespace quelin::sim {

namespace {

template <std::size_t N>
void setText(std::array<char, N>& field, std::string_view text) {
  field.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
}

template <std::size_t N>
std::string_view textOf(const std::array<char, N>& field) {
  const auto end = std::find(field.begin(), field.end(), '\0');
  return {field.data(), static_cast<std::size_t>(end - field.begin())};
}

}  // namespace

InstrumentState::InstrumentState() {
  setModel("QUELIN TM-1");
  setSerialName("QTM-0042");
  serialId = {0x33355111, 0x00350028, 0x20383650};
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
  return found == commandsReceived.end() ? 0 : found->second;
}

}  // namespace quelin::sim
