#pragma once

#include "sim/voice_memory.h"

namespace quelin::sim {

// The voice memory as the instrument leaves the factory: twelve voices over all six algorithms,
// with parameters inside the ranges the program's descriptor tables give (table numbers below
// the 42 tables), the reserved slots at -1 and the settings slot starting voice 0 at attack 1.
// Voice 11 has a name of exactly 32 characters (no terminating zero), voice 9 one with a
// Windows-1252 letter (0xE9).
VoiceMemory factoryVoiceMemory();

}  // namespace quelin::sim
