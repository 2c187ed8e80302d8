#include "memory_figures.h"

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (GCC installs no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace quelin::soak {

namespace {

// Under AddressSanitizer the sanitizer's allocator serves every allocation (and mallinfo knows
// nothing of it); otherwise the C library's heap, small blocks and mapped ones together.
std::int64_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

}  // namespace

std::optional<std::int64_t> statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(prefix, 0) == 0) {
      return std::stoll(line.substr(prefix.size()));
    }
  }
  return std::nullopt;
}

MemoryFigures measureMemory() {
  return {statusKb("VmRSS").value_or(-1), statusKb("VmHWM").value_or(-1), heapInUse()};
}

}  // namespace quelin::soak
