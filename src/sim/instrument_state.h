#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "sim/block_receiver.h"
#include "sim/faults.h"
#include "sim/firmware_flash.h"
#include "sim/silence.h"
#include "sim/stream_schedule.h"
#include "sim/table_memory.h"
#include "sim/voice_memory.h"

namespace quelin::sim {

// The last DAC test setting the instrument was given for one of its two output DACs.
struct DacTestRecord {
  std::uint16_t mode = 0;   // 0 normal, 1 level, 2 step, 3 triangle, 4 sine
  std::uint16_t value = 0;  // level or phase step
  std::uint32_t count = 0;  // how many settings arrived for this DAC
};

// The last cmdSetMode the instrument received, whatever its mode.
struct SetModeRecord {
  std::uint16_t mode = 0;
  std::uint16_t argument3 = 0;
  std::uint16_t argument4 = 0;
  std::uint32_t count = 0;
};

// How long a plain restart keeps the instrument silent: a few hundred milliseconds, long enough
// for the program to count the silence and ping into it.
inline constexpr std::chrono::milliseconds kDefaultRestartSilence{400};

// The phase delay the instrument starts with until one is stored: the middle of the range the
// program calls optimal (10..11).
inline constexpr std::uint8_t kDefaultPhaseDelay = 11;

// The last cmdRestart the instrument heard.
struct RestartRecord {
  std::uint16_t argument = 0;  // Data3: 1 before a firmware write
  std::uint32_t count = 0;
};

// Block writes: the block being received, the block answered and waiting for its commit, the
// instrument's own faults and what came of the commits.
struct BlockWriteRecord {
  BlockFaults faults;
  BlockReceiver receiver;
  std::optional<ReceivedBlock> pending;  // a commit settles it, whatever the answer
  std::uint32_t blocksAnswered = 0;
  std::uint32_t goodCommits = 0;  // commits of a pending block with a valid check pair
  std::uint32_t blocksWritten = 0;
  std::uint16_t lastCommitAnswer = 0;
};

// Everything the emulated instrument knows about itself and what it was told. A plain record:
// tests and the command line set it before the conversation starts and read it afterwards.
struct InstrumentState {
  static constexpr std::size_t kModelLength = 16;
  static constexpr std::size_t kSerialNameLength = 8;

  // Identity.
  std::array<char, kModelLength> model{};            // zero bytes after a shorter text
  std::array<std::uint32_t, 3> serialId{};           // bits 0..31, 32..63, 64..95
  std::array<char, kSerialNameLength> serialName{};  // zero bytes after a shorter name
  std::uint16_t firmwareMajor = 1;
  std::uint8_t firmwareMinor = 5;
  std::uint8_t firmwareRevision = 3;  // 0: no revision

  // Clock and measurements.
  std::uint32_t clockCount = 24'000'000;
  std::uint16_t referenceDivider = 100;
  std::uint16_t secondDivider = 96;
  std::uint32_t audioFrequencyX256 = 440 * 256;
  std::int32_t pitchPeriodCount = 1'642'526;  // 0 or less: no signal
  std::uint16_t tableCount = 42;
  std::uint16_t tickCount = 120;
  std::uint16_t currentVoice = 0;  // change it with selectVoice(), which loads the voice
  std::uint16_t attackLevel = 1;
  std::int16_t volumeAdc = 1234;
  std::uint16_t outputVolume = 2048;  // 0..4095
  std::uint16_t pitch = 69 * 256;     // 1/256 semitone, 15 bits
  bool mute = false;

  // The live inputs. The volume input is sampled phaseDelay samples before the end of each
  // half cycle of the antenna's drive; the program sets it (cmdSetPhaseDelay) and the sweep
  // headers report it. The level marks (0..4095) travel in every sweep header.
  std::uint8_t phaseDelay = kDefaultPhaseDelay;
  std::uint16_t levelMarkLow = 1024;
  std::uint16_t levelMarkHigh = 3072;
  StreamFaults streamFaults;
  StreamSchedule stream;
  std::uint32_t volumeHeadersSent = 0;
  std::chrono::nanoseconds uptime{0};  // all the time poll() was told of: the signals' clock

  // The voices: the memory the configuration reads and writes, and the current voice as the
  // program edits it. Edits stay out of the memory until the voice is stored in a slot, and are
  // lost when a voice is selected.
  VoiceMemory voiceMemory;
  StoredVoice editedVoice;

  // The other stored data the program writes in blocks.
  TableMemory tables;
  FirmwareFlash flash;

  // A restart (cmdRestart, Data3 0) starts the instrument again: it hears and answers nothing
  // for restartSilence (0: it answers at once), then takes up its voice as the settings slot
  // says. A restart before a firmware write (Data3 1) starts the loader instead, which answers
  // at once: the program pings right after it and gives the write up after 30 silent ticks.
  std::chrono::nanoseconds restartSilence{kDefaultRestartSilence};
  Silence silence;
  std::uint32_t framesUnheard = 0;  // valid frames that arrived while silent

  // Answers the ping with the limited echo (0xFFD1): the program then reads only the identity.
  bool limitedEcho = false;

  // What the instrument was told.
  DacTestRecord pitchDac;   // cmdSetMode mode 3
  DacTestRecord volumeDac;  // cmdSetMode mode 4
  SetModeRecord lastSetMode;
  RestartRecord lastRestart;
  std::map<std::uint16_t, std::uint32_t> commandsReceived;  // command code -> frames
  std::uint32_t dataFramesReceived = 0;                     // frames with an id other than 0
  BlockWriteRecord blockWrites;

  InstrumentState();

  // Makes `voice` the current voice, loaded from its slot; false, and nothing changes, when
  // there is no such voice (0..11).
  bool selectVoice(std::uint16_t voice);
  // The current voice, attack level and phase delay the settings slot names, where they are
  // valid.
  void applyStartupSettings();

  void setModel(std::string_view text);
  void setSerialName(std::string_view text);
  std::string_view modelText() const;
  std::string_view serialNameText() const;
  std::uint32_t received(std::uint16_t code) const;
};

}  // namespace quelin::sim
