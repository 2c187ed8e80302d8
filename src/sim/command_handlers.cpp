/*
 * Holds the instrument's answers to command frames. `findCommandHandler` looks a code up in a
 * fixed table whose handlers read or change `InstrumentState` and return their reply frames;
 * handlers from the voice, block, restart and stored-read code share that table. `replyFrame`
 * packs four 16-bit halves into one command frame. Codes missing from the table get no handler;
 * `echoUnknownCommand` answers with the command itself.
 */
#include "sim/command_handlers.h"

#include <algorithm>
#include <array>
#include <utility>

#include "protocol/commands.h"
#include "sim/block_writes.h"
#include "sim/live_stream.h"
#include "sim/restart_handler.h"
#include "sim/stored_reads.h"
#include "sim/voice_handlers.h"
#include "sim/volume_sweep.h"

namespace quelin::sim {

namespace {

constexpr std::uint16_t kLow16 = 0xFFFF;
constexpr std::uint16_t kMuteBit = 0x8000;
constexpr std::uint16_t kPitchBits = 0x7FFF;
// `readSerialId` selects which serial-number words to send by Data2.
constexpr std::uint16_t kSerialIdFirstPart = 0;
constexpr std::uint16_t kSerialIdSecondPart = 1;
constexpr std::size_t kCharsPerReply = 8;

std::uint16_t low16(std::uint32_t value) {
  return static_cast<std::uint16_t>(value & kLow16);
}
std::uint16_t high16(std::uint32_t value) {
  return static_cast<std::uint16_t>(value >> 16);
}
std::uint16_t code16(std::int32_t code) {
  return static_cast<std::uint16_t>(code);
}

// Two characters in one half, the first in the low byte.
std::uint16_t charPair(char first, char second) {
  // Each character is cast to `uint8_t` first, so a byte such as 0xE9 does not sign-extend into
  // the other half. For example, 'a','b' becomes 0x6261.
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(first) | (static_cast<std::uint8_t>(second) << 8));
}

// Eight characters of `text` from `offset` on, as four halves; characters past the end are zero.
template <std::size_t N>
FrameBytes textReply(const std::array<char, N>& text, std::size_t offset) {
  std::array<char, kCharsPerReply> chars{};
  for (std::size_t i = 0; i < kCharsPerReply; ++i) {
    // Characters past the end become zeros. With N = 20 and offset 16, the reply carries four
    // characters and four zeros.
    chars[i] = offset + i < N ? text[offset + i] : '\0';
  }
  return replyFrame(charPair(chars[0], chars[1]), charPair(chars[2], chars[3]), charPair(chars[4], chars[5]),
                    charPair(chars[6], chars[7]));
}

Replies ping(InstrumentState& state, const ReceivedCommand& command) {
  // Normally Data3 returns bit-inverted, so 0x1234 comes back as 0xEDCB. With `limitedEcho` set,
  // the reply carries `kEchoLimited` instead. Data2 and Data4 are echoed unchanged.
  const std::uint16_t answer = state.limitedEcho ? code16(cmd::kEchoLimited) : low16(~command.data3);
  return {replyFrame(0, command.data2, answer, command.data4)};
}

Replies readModel(InstrumentState& state, const ReceivedCommand& command) {
  // Data2 is the character offset, so the program reads the model name eight characters per
  // request.
  return {textReply(state.model, command.data2)};
}

Replies readSerialId(InstrumentState& state, const ReceivedCommand& command) {
  const auto& id = state.serialId;
  switch (command.data2) {
    case kSerialIdFirstPart:
      // Each 32-bit id word goes out low half first. Part 0 carries `id[0]` and `id[1]`, and part
      // 1 carries `id[2]` followed by zeros.
      return {replyFrame(low16(id[0]), high16(id[0]), low16(id[1]), high16(id[1]))};
    case kSerialIdSecondPart:
      return {replyFrame(low16(id[2]), high16(id[2]), 0, 0)};
    default:  // there is no third part
      return {replyFrame(0, 0, 0, 0)};
  }
}

Replies readSerialName(InstrumentState& state, const ReceivedCommand&) {
  return {textReply(state.serialName, 0)};
}

Replies readFirmwareVersion(InstrumentState& state, const ReceivedCommand& command) {
  // Minor is placed in the high byte and revision in the low byte, so minor 2 with revision 5
  // gives 0x0205. Data1 repeats the command code.
  const auto minorAndRevision = static_cast<std::uint16_t>((state.firmwareMinor << 8) | state.firmwareRevision);
  return {replyFrame(command.code, 0, minorAndRevision, state.firmwareMajor)};
}

Replies readClock(InstrumentState& state, const ReceivedCommand&) {
  return {replyFrame(low16(state.clockCount), high16(state.clockCount), state.referenceDivider, state.secondDivider)};
}

Replies readPitchCount(InstrumentState& state, const ReceivedCommand&) {
  const auto n = static_cast<std::uint32_t>(state.pitchPeriodCount);
  return {replyFrame(low16(state.audioFrequencyX256), high16(state.audioFrequencyX256), low16(n), high16(n))};
}

Replies readStatus(InstrumentState& state, const ReceivedCommand&) {
  return {replyFrame(state.tableCount, state.tickCount, state.currentVoice, state.attackLevel)};
}

Replies readLevels(InstrumentState& state, const ReceivedCommand&) {
  // Pitch keeps its low 15 bits and mute sets bit 15, so pitch 0x1234 with mute on reads 0x9234.
  const auto pitchAndMute = static_cast<std::uint16_t>((state.pitch & kPitchBits) | (state.mute ? kMuteBit : 0));
  return {replyFrame(static_cast<std::uint16_t>(state.volumeAdc), 0, state.outputVolume, pitchAndMute)};
}

void recordDacTest(DacTestRecord& dac, const ReceivedCommand& command) {
  dac.mode = command.data3;
  dac.value = command.data4;
  ++dac.count;
}

// Idle and the DAC tests are acknowledged with the command itself: the program's Outputs page
// waits for an answer after each DAC setting before it sends the next one. The stored-data mode
// answers with the chunk the request names (Data3 the target, Data4 the chunk), the streaming
// modes with their streams, which every other mode ends.
Replies setMode(InstrumentState& state, const ReceivedCommand& command) {
  // Every `setMode` call is recorded and counted, stream requests included.
  state.lastSetMode = {command.data2, command.data3, command.data4, state.lastSetMode.count + 1};
  if (command.data2 == cmd::kModeVolumeStream || command.data2 == cmd::kModePitchStream) {
    requestStream(state, command.data2, command.data3);
    // Stream modes get no acknowledgement frame; their output comes from the stream itself.
    return {};
  }
  // Any other mode ends a running stream before it is carried out.
  stopStream(state);
  switch (command.data2) {
    case cmd::kModePitchDacTest:
      recordDacTest(state.pitchDac, command);
      break;
    case cmd::kModeVolumeDacTest:
      recordDacTest(state.volumeDac, command);
      break;
    case cmd::kModeIdle:
      break;
    case cmd::kModeSendStored:
      return sendStoredChunk(state, command.data3, command.data4);
    // An unknown mode stops the stream and gets no answer.
    default:
      return {};
  }
  return {replyFrame(command.code, command.data2, command.data3, command.data4)};
}

struct HandlerEntry {
  std::int32_t code;
  CommandHandler handler;
};

// The search is linear and the first entry with a matching code is used.
constexpr std::array kHandlers{
    HandlerEntry{cmd::kPing, ping},
    HandlerEntry{cmd::kRestart, restart},
    HandlerEntry{cmd::kReadSerialId, readSerialId},
    HandlerEntry{cmd::kReadSerialName, readSerialName},
    HandlerEntry{cmd::kReadFirmwareVersion, readFirmwareVersion},
    HandlerEntry{cmd::kReadClock, readClock},
    HandlerEntry{cmd::kReadStatus, readStatus},
    HandlerEntry{cmd::kReadPitchCount, readPitchCount},
    HandlerEntry{cmd::kReadLevels, readLevels},
    HandlerEntry{cmd::kReadVoiceWords, readVoiceWords},
    HandlerEntry{cmd::kWriteVoiceWord, writeVoiceWord},
    HandlerEntry{cmd::kStoreSlot, storeSlot},
    HandlerEntry{cmd::kReadModel, readModel},
    HandlerEntry{cmd::kSetMode, setMode},
    HandlerEntry{cmd::kCommitBlock, commitBlock},
    HandlerEntry{cmd::kSelectVoice, selectVoice},
    HandlerEntry{cmd::kSelectAttack, selectAttack},
    HandlerEntry{cmd::kSetMute, setMute},
    HandlerEntry{cmd::kSetPhaseDelay, setPhaseDelay},
};

}  // namespace

FrameBytes replyFrame(std::uint16_t data1, std::uint16_t data2, std::uint16_t data3, std::uint16_t data4) {
  // Data1 and Data2 make the first word and Data3 and Data4 the second, under the command frame
  // id.
  return encodeFrame(static_cast<std::uint8_t>(cmd::kCommandId), wordFromHalves(data1, data2),
                     wordFromHalves(data3, data4));
}

Replies echoUnknownCommand(const ReceivedCommand& command) {
  return {replyFrame(command.code, command.data2, command.data3, command.data4)};
}

CommandHandler findCommandHandler(std::uint16_t code) {
  const auto found = std::find_if(kHandlers.begin(), kHandlers.end(),
                                  [code](const HandlerEntry& entry) { return entry.code == code; });
  return found == kHandlers.end() ? nullptr : found->handler;
}

}  // namespace quelin::sim
