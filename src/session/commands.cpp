/*
 * Builds each command as its code plus three argument halves, then sends it through the link's
 * frame sender with id 0. The builders only place arguments into Data1..Data4 and send nothing
 * themselves.
 */
#include "session/commands.h"

#include "link/frame_sender.h"

namespace quelin {
namespace cmd {

Command cmdPing() {
  return {kPing, kPingData2, kPingData3, kPingData4};
}
Command cmdRestart(bool beforeFirmwareWrite) {
  // Data3 is 1 only for the restart that comes before a firmware write.
  return {kRestart, 0, beforeFirmwareWrite ? 1 : 0, 0};
}
Command cmdReadSerialId(std::int32_t part) {
  return {kReadSerialId, part, 0, 0};
}
Command cmdReadSerialName() {
  return {kReadSerialName, 0, 0, 0};
}
Command cmdReadFirmwareVersion() {
  return {kReadFirmwareVersion, 0, 0, 0};
}
Command cmdReadClock() {
  return {kReadClock, 0, 0, 0};
}
Command cmdReadStatus() {
  return {kReadStatus, 0, 0, 0};
}
Command cmdReadPitchCount() {
  return {kReadPitchCount, 0, 0, 0};
}
Command cmdReadLevels() {
  return {kReadLevels, 0, 0, 0};
}
Command cmdReadVoiceWords(std::int32_t addressA, std::int32_t addressB) {
  // addressB travels in Data4, and Data3 stays 0.
  return {kReadVoiceWords, addressA, 0, addressB};
}
Command cmdWriteVoiceWord(std::int32_t address, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // 0x12345678 is sent as Data3 0x5678 and Data4 0x1234.
  return {kWriteVoiceWord, address, static_cast<std::int32_t>(bits & 0xFFFF), static_cast<std::int32_t>(bits >> 16)};
}
Command cmdStoreSlot(std::int32_t slot) {
  // Slot 15 goes with Data3 0xFFF0, its 16-bit complement.
  return {kStoreSlot, slot, (slot ^ 0xFFFF) & 0xFFFF, 0};
}
Command cmdReadModel(std::int32_t offset) {
  return {kReadModel, offset, 0, 0};
}
Command cmdSetMode(std::int32_t mode, std::int32_t argument3, std::int32_t argument4) {
  return {kSetMode, mode, argument3, argument4};
}
Command cmdCommitBlock(std::int32_t checkPair, std::int32_t target, std::int32_t block) {
  return {kCommitBlock, checkPair, target, block};
}
Command cmdSelectVoice(std::int32_t voice) {
  return {kSelectVoice, voice, 0, 0};
}
Command cmdSelectAttack(std::int32_t attack) {
  return {kSelectAttack, attack, 0, 0};
}
Command cmdSetMute(bool mute) {
  return {kSetMute, mute ? 1 : 0, 0, 0};
}
Command cmdSetPhaseDelay(std::int32_t delay) {
  // Delay 0x12 gives a low byte of 0x12 and a complement of 0xED, so Data2 is 0xED12. Data3 and
  // Data4 always carry 77 and 777.
  return {kSetPhaseDelay, (delay & 0xFF) + 256 * ((delay ^ 0xFF) & 0xFF), 77, 777};
}

}  // namespace cmd

// Both overloads unpack the halves into the link's sender, which builds the frame with the command
// id.
void sendCommand(SessionState& state, const Command& command) {
  sendCommand(state, cmd::kCommandId, command.data1, command.data2, command.data3, command.data4);
}

void sendCommandAndSetState(SessionState& state, const Command& command, std::int32_t nextState) {
  sendCommandAndSetState(state, cmd::kCommandId, command.data1, command.data2, command.data3, command.data4, nextState);
}

}  // namespace quelin
