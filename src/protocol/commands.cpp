/*
 * Builds each command frame the program sends: kCommandId, the command code as Data1 and three
 * data arguments. The functions only place their arguments and check no ranges. Some commands
 * carry redundancy: the store slot pairs the slot with its 16-bit complement, the phase delay
 * carries a check byte, and the commit takes a check pair from block::checkPair.
 */
#include "protocol/commands.h"

namespace quelin {
namespace cmd {

namespace {
Frame command(std::int32_t code, std::int32_t data2, std::int32_t data3, std::int32_t data4) {
  return Frame::fromHalves(kCommandId, code, data2, data3, data4);
}
}  // namespace

Frame cmdPing() {
  return command(kPing, kPingData2, kPingData3, kPingData4);
}
Frame cmdRestart(bool beforeFirmwareWrite) {
  // Data3 1 marks a restart ahead of a firmware write; otherwise it is 0.
  return command(kRestart, 0, beforeFirmwareWrite ? 1 : 0, 0);
}
Frame cmdReadSerialId(std::int32_t part) {
  return command(kReadSerialId, part, 0, 0);
}
Frame cmdReadSerialName() {
  return command(kReadSerialName, 0, 0, 0);
}
Frame cmdReadFirmwareVersion() {
  return command(kReadFirmwareVersion, 0, 0, 0);
}
Frame cmdReadClock() {
  return command(kReadClock, 0, 0, 0);
}
Frame cmdReadStatus() {
  return command(kReadStatus, 0, 0, 0);
}
Frame cmdReadPitchCount() {
  return command(kReadPitchCount, 0, 0, 0);
}
Frame cmdReadLevels() {
  return command(kReadLevels, 0, 0, 0);
}
Frame cmdReadVoiceWords(std::int32_t addressA, std::int32_t addressB) {
  // addressB goes to Data4, leaving Data3 at 0.
  return command(kReadVoiceWords, addressA, 0, addressB);
}
Frame cmdWriteVoiceWord(std::int32_t address, std::int32_t value) {
  // The unsigned cast keeps the bits of negative values: -1 becomes 0xFFFF in Data3 (low half) and
  // 0xFFFF in Data4 (high half).
  const auto bits = static_cast<std::uint32_t>(value);
  return command(kWriteVoiceWord, address, static_cast<std::int32_t>(bits & 0xFFFF),
                 static_cast<std::int32_t>(bits >> 16));
}
Frame cmdStoreSlot(std::int32_t slot) {
  // Data3 is the slot's 16-bit complement; for example, slot 3 gives 0xFFFC.
  return command(kStoreSlot, slot, (slot ^ 0xFFFF) & 0xFFFF, 0);
}
Frame cmdReadModel(std::int32_t offset) {
  return command(kReadModel, offset, 0, 0);
}
Frame cmdSetMode(std::int32_t mode, std::int32_t argument3, std::int32_t argument4) {
  return command(kSetMode, mode, argument3, argument4);
}
Frame cmdCommitBlock(std::int32_t checkPair, std::int32_t target, std::int32_t block) {
  return command(kCommitBlock, checkPair, target, block);
}
Frame cmdSelectVoice(std::int32_t voice) {
  return command(kSelectVoice, voice, 0, 0);
}
Frame cmdSelectAttack(std::int32_t attack) {
  return command(kSelectAttack, attack, 0, 0);
}
Frame cmdSetMute(bool mute) {
  return command(kSetMute, mute ? 1 : 0, 0, 0);
}
// For delay 40 (0x28), the complement of the low byte is 0xD7, which shifted and ORed in gives
// Data2 0xD728; Data3 77 and Data4 777 are always sent.
Frame cmdSetPhaseDelay(std::int32_t delay) {
  // The delay keeps its own bits above the low byte (a sweep may be up to 511 samples long);
  // the check byte is the complement of its low byte, ORed in above it.
  return command(kSetPhaseDelay, delay | ((~delay & 0xFF) << 8), 77, 777);
}

}  // namespace cmd

}  // namespace quelin
