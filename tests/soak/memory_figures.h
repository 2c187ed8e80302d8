#pragma once

#include <cstdint>
#include <optional>

namespace quelin::soak {

// What the process holds at one moment: its resident set, the peak of it so far, and the bytes
// its heap has handed out and not taken back.
struct MemoryFigures {
  std::int64_t residentKb = 0;      // VmRSS
  std::int64_t peakResidentKb = 0;  // VmHWM
  std::int64_t heapBytes = 0;
};

MemoryFigures measureMemory();

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), nothing when it is not there.
std::optional<std::int64_t> statusKb(const char* field);

}  // namespace quelin::soak
