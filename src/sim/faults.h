#pragma once

#include <cstdint>

namespace quelin::sim {

// Line trouble to put between the instrument and the program. All of it is deterministic for a
// given seed, so that a test can reproduce a run exactly.
struct Faults {
  bool silent = false;                     // nothing at all goes back
  std::uint32_t dropReplyEvery = 0;        // every Nth reply frame is lost; 0 = never
  double dropProbability = 0.0;            // each reply frame is lost with this chance (seeded)
  std::uint32_t corruptChecksumEvery = 0;  // every Nth reply frame gets a wrong checksum; 0 = never
  bool garbageBetweenFrames = false;       // random bytes (never F0) between frames on byte lines
  std::uint64_t seed = 1;
};

}  // namespace quelin::sim
