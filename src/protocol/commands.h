#pragma once

#include <cstdint>

#include "protocol/frame.h"

namespace quelin {

namespace cmd {

// A command travels as frame id 0 with the command code in Data1 and its arguments in Data2..Data4.

inline constexpr std::int32_t kCommandId = 0;

// Command codes (Data1).
inline constexpr std::int32_t kPing = 0x0000;
inline constexpr std::int32_t kRestart = 0x0001;
inline constexpr std::int32_t kReadSerialId = 0x0004;
inline constexpr std::int32_t kReadSerialName = 0x0005;
inline constexpr std::int32_t kReadFirmwareVersion = 0x000B;
inline constexpr std::int32_t kReadClock = 0x000C;
inline constexpr std::int32_t kReadStatus = 0x000E;
inline constexpr std::int32_t kReadPitchCount = 0x0010;
inline constexpr std::int32_t kReadLevels = 0x0011;
inline constexpr std::int32_t kReadVoiceWords = 0x0014;
inline constexpr std::int32_t kWriteVoiceWord = 0x0015;
inline constexpr std::int32_t kStoreSlot = 0x0016;
inline constexpr std::int32_t kReadModel = 0x001F;
inline constexpr std::int32_t kSetMode = 0x004C;
inline constexpr std::int32_t kCommitBlock = 0x004D;
inline constexpr std::int32_t kSelectVoice = 0x004E;
inline constexpr std::int32_t kSelectAttack = 0x004F;
inline constexpr std::int32_t kSetMute = 0x0050;
inline constexpr std::int32_t kSetPhaseDelay = 0x0060;

// The handshake: the instrument echoes 111 and 333 and complements 222 in 16 bits (0xFF21),
// or answers 0xFFD1 when it runs in its limited mode.
inline constexpr std::int32_t kPingData2 = 111;
inline constexpr std::int32_t kPingData3 = 222;
inline constexpr std::int32_t kPingData4 = 333;
inline constexpr std::int32_t kEchoNormal = 0xFF21;
inline constexpr std::int32_t kEchoLimited = 0xFFD1;

// Modes of cmdSetMode (Data2).
inline constexpr std::int32_t kModeIdle = 0;
inline constexpr std::int32_t kModeVolumeStream = 1;
inline constexpr std::int32_t kModePitchStream = 2;
inline constexpr std::int32_t kModePitchDacTest = 3;
inline constexpr std::int32_t kModeVolumeDacTest = 4;
inline constexpr std::int32_t kModeSendStored = 5;
// Data3 of the idle mode when the program (re)starts talking to the instrument.
inline constexpr std::int32_t kIdleAnnounce = 0xFFFF;
// Data3 of mode 5 for the configuration, Data4 for a 256-value preview.
inline constexpr std::int32_t kStoredConfiguration = 0xFFFF;
inline constexpr std::int32_t kPreviewChunk = 0xFFFF;

// DAC test modes (Data3 of modes 3 and 4).
inline constexpr std::int32_t kDacNormal = 0;
inline constexpr std::int32_t kDacLevel = 1;
inline constexpr std::int32_t kDacStep = 2;
inline constexpr std::int32_t kDacTriangle = 3;
inline constexpr std::int32_t kDacSine = 4;

// Targets of cmdCommitBlock (Data3) besides a table index.
inline constexpr std::int32_t kTargetConfiguration = 0xFFFF;
inline constexpr std::int32_t kTargetFirmware = 0xFFFE;

// Slot of cmdStoreSlot that keeps the phase delay.
inline constexpr std::int32_t kPhaseDelaySlot = 15;

// Data frames, program to instrument: the first, middle and last frame of a 256-frame block.
inline constexpr std::int32_t kDataFirst = 0x0E;
inline constexpr std::int32_t kDataMiddle = 0x10;
inline constexpr std::int32_t kDataLast = 0x12;

Frame cmdPing();
Frame cmdRestart(bool beforeFirmwareWrite = false);
Frame cmdReadSerialId(std::int32_t part);
Frame cmdReadSerialName();
Frame cmdReadFirmwareVersion();
Frame cmdReadClock();
Frame cmdReadStatus();
Frame cmdReadPitchCount();
Frame cmdReadLevels();
Frame cmdReadVoiceWords(std::int32_t addressA, std::int32_t addressB);
Frame cmdWriteVoiceWord(std::int32_t address, std::int32_t value);
// The slot and its 16-bit complement, so that a damaged frame cannot store into a wrong slot.
Frame cmdStoreSlot(std::int32_t slot);
Frame cmdReadModel(std::int32_t offset);
Frame cmdSetMode(std::int32_t mode, std::int32_t argument3 = 0, std::int32_t argument4 = 0);
Frame cmdCommitBlock(std::int32_t checkPair, std::int32_t target, std::int32_t block);
Frame cmdSelectVoice(std::int32_t voice);
Frame cmdSelectAttack(std::int32_t attack);
Frame cmdSetMute(bool mute);
// The delay d travels with the complement of its low byte: Data2 = d OR ((NOT d) AND 0xFF) << 8.
Frame cmdSetPhaseDelay(std::int32_t delay);

}  // namespace cmd

}  // namespace quelin
