#pragma once

#include <cstdint>

namespace quelin::cmd {

// Every command travels in a frame with id 0 and its code in Data1.
inline constexpr std::int32_t kCommandId = 0;

inline constexpr std::int32_t cmdPing = 0x0000;
inline constexpr std::int32_t cmdRestart = 0x0001;
inline constexpr std::int32_t cmdReadSerialId = 0x0004;
inline constexpr std::int32_t cmdReadSerialName = 0x0005;
inline constexpr std::int32_t cmdReadFirmwareVersion = 0x000B;
inline constexpr std::int32_t cmdReadClock = 0x000C;
inline constexpr std::int32_t cmdReadStatus = 0x000E;
inline constexpr std::int32_t cmdReadPitchCount = 0x0010;
inline constexpr std::int32_t cmdReadLevels = 0x0011;
inline constexpr std::int32_t cmdReadVoiceWords = 0x0014;
inline constexpr std::int32_t cmdWriteVoiceWord = 0x0015;
inline constexpr std::int32_t cmdStoreSlot = 0x0016;
inline constexpr std::int32_t cmdReadModel = 0x001F;
inline constexpr std::int32_t cmdSetMode = 0x004C;
inline constexpr std::int32_t cmdCommitBlock = 0x004D;
inline constexpr std::int32_t cmdSelectVoice = 0x004E;
inline constexpr std::int32_t cmdSelectAttack = 0x004F;
inline constexpr std::int32_t cmdSetMute = 0x0050;
inline constexpr std::int32_t cmdSetPhaseDelay = 0x0060;

// The handshake: the instrument echoes 111 and 333 and complements 222 in 16 bits
// (0xFF21), or answers 0xFFD1 when it runs in its limited mode.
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

}  // namespace quelin::cmd
