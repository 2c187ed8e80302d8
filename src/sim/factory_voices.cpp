#include "sim/factory_voices.h"

#include <array>

namespace quelin::sim {

namespace {

constexpr std::int32_t kReservedWord = -1;
constexpr std::size_t kFirstReservedSlot = 12;
constexpr std::int32_t kStartupVoice = 0;
constexpr std::int32_t kStartupAttack = 1;

struct FactoryVoice {
  const char* name;
  // Parameter 0 is the algorithm; the parameters after the listed ones are 0.
  std::array<std::int32_t, StoredVoice::kParameters> parameters;
};

constexpr std::array<FactoryVoice, VoiceMemory::kVoices> kFactoryVoices{{
    // Algorithm 1: DFactor, TableN, Table Yo/Yd, N1 Q/Yo/Yd, N1f *K/4 and +F/256, Mod A-Fall, *K/256, +F/256.
    {"Classic Theremin", {1, 128, 0, 0, 8191, 12, -2000, 6000, 4, 0, 300, 256, 0}},
    // Algorithm 0: the algorithm number alone.
    {"Pure Sine", {0}},
    // Algorithm 2: TableN0..3, P1..P4, Table Yo/Yd, Resonator, Res. m, (spacer), Res. Km/Kn.
    {"Choir", {2, 3, 4, 5, 6, 64, 32, 16, 100, 0, 8000, 2048, 256, 1, -1200, 900}},
    // Algorithm 3: DFactor, TableN, then Yo/Yd of v0, v1, v2 with the factors of v1 and v2.
    {"Cello", {3, 96, 7, 0, 6000, -1500, 3000, 2, 256, 500, 2500, 3, -128}},
    // Algorithm 4: as 2, with table numbers from 0 and parameter 8 a spacer.
    {"Glass Harmonica", {4, 8, 9, 10, 11, 90, 45, 20, 0, 0, 7000, 3000, 512, 1, 2000, -2000}},
    // Algorithm 5: TableN0/1, (spacers), Step.Interval/Origin/A-Fall, (spacer), Yo/Yd, resonator.
    {"Step Organ", {5, 12, 13, 0, 0, 12, 0, 1024, 0, 0, 7500, 1024, 128, 1, 0, 0}},
    {"Warm Flute", {1, 64, 14, -256, 7000, 40, 0, 3000, 2, -512, 1200, 128, 4096}},
    {"Vox Humana", {2, 15, 16, -1, -1, 100, 80, 60, 127, 256, 6500, 1536, 64, 1, -300, 300}},
    {"Bowed Saw", {3, 200, 17, 100, 5000, 0, 4000, 1, -4096, 0, 2000, 16, 8191}},
    {"C\xE9lesta", {4, 18, 19, 20, 21, 127, 0, 64, 127, 0, 8191, 4096, 1024, 1024, -4096, 4095}},
    {"Chromatic Steps", {5, 22, -1, 12, 12, 1, 0, 4096, 12, -8192, 8191, 0, 1, 1024, 4095, -4096}},
    // The extremes of algorithm 1, under a name that fills all 32 bytes.
    {"Wobble Bass, Slow Sweep, Vibrato", {1, 256, 41, 8191, -8192, 100, 8191, -8192, 16, 4095, 4095, 1024, 8192}},
}};

StoredVoice voiceFrom(const FactoryVoice& factory) {
  StoredVoice voice;
  voice.setName(factory.name);
  for (std::size_t i = 0; i < StoredVoice::kParameters; ++i) {
    voice.setParameter(i, factory.parameters[i]);
  }
  return voice;
}

// A slot that holds no voice: an empty name and every parameter word -1.
StoredVoice reservedSlot() {
  StoredVoice slot;
  for (std::size_t i = 0; i < StoredVoice::kParameters; ++i) {
    slot.setParameter(i, kReservedWord);
  }
  return slot;
}

}  // namespace

VoiceMemory factoryVoiceMemory() {
  VoiceMemory memory;
  for (std::size_t v = 0; v < kFactoryVoices.size(); ++v) {
    memory.slots[v] = voiceFrom(kFactoryVoices[v]);
  }
  for (std::size_t slot = kFirstReservedSlot; slot < VoiceMemory::kSlots; ++slot) {
    memory.slots[slot] = reservedSlot();
  }
  memory.setStartup(kStartupVoice, kStartupAttack);
  return memory;
}

}  // namespace quelin::sim
