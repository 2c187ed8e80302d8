#pragma once

#include <pthread.h>

namespace quelin {

// Names the calling thread, so that `top -H`, a debugger, perf and scripts/measure-gui.sh can
// tell the program's threads apart (/proc/PID/task/TID/comm). Linux keeps at most 15
// characters of a name.
inline void nameCurrentThread(const char* name) {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), name);
#else
  (void)name;
#endif
}

// The names the program's own threads carry.
inline constexpr const char* kSerialReaderThreadName = "serial reader";
inline constexpr const char* kDisplayThreadName = "display";

}  // namespace quelin
