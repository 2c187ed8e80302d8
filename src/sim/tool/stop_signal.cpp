#include "sim/tool/stop_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace quelin::sim {

namespace {

int pipeFds[2] = {-1, -1};

extern "C" void onStopSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // The pipe is non-blocking: a second signal while the first is unread is simply merged.
  [[maybe_unused]] const auto written = write(pipeFds[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

bool StopSignal::install() {
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
    return false;
  }
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // A client that goes away must not kill the emulator through a write.
  signal(SIGPIPE, SIG_IGN);
  return true;
}

int StopSignal::fd() {
  return pipeFds[0];
}

}  // namespace quelin::sim
