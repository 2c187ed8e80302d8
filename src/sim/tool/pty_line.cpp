/*
 * Opens a pseudo-terminal pair and hands both descriptors to a move-only PtyLine, which closes
 * them when destroyed. open() goes step by step through posix_openpt, grantpt/unlockpt, ptsname_r
 * and opening the slave; any failing step closes the master, names itself in `error` and returns
 * nothing.
 */
#include "sim/tool/pty_line.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quelin::sim {

namespace {

std::string systemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// The descriptor is reset to -1, so a second call, or a call on a moved-from object, closes
// nothing.
void closeFd(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

}  // namespace

PtyLine::PtyLine(int master, int slave, std::string slavePath)
    : master_(master), slave_(slave), slavePath_(std::move(slavePath)) {}

// The source keeps -1 in both descriptors, so its destructor cannot close what the new object now
// owns.
PtyLine::PtyLine(PtyLine&& other) noexcept
    : master_(std::exchange(other.master_, -1)),
      slave_(std::exchange(other.slave_, -1)),
      slavePath_(std::move(other.slavePath_)) {}

PtyLine::~PtyLine() {
  closeFd(slave_);
  closeFd(master_);
}

std::optional<PtyLine> PtyLine::open(std::string& error) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) {
    error = systemError("posix_openpt");
    return std::nullopt;
  }
  if (grantpt(master) != 0 || unlockpt(master) != 0) {
    error = systemError("grantpt/unlockpt");
    closeFd(master);
    return std::nullopt;
  }
  char name[128] = {};
  if (ptsname_r(master, name, sizeof name) != 0) {
    error = systemError("ptsname");
    closeFd(master);
    return std::nullopt;
  }
  int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    error = systemError(name);
    closeFd(master);
    return std::nullopt;
  }
  termios settings{};
  // When the slave's attributes cannot be read, it stays in its default mode and open() still
  // succeeds.
  if (tcgetattr(slave, &settings) == 0) {
    cfmakeraw(&settings);
    cfsetispeed(&settings, B38400);
    cfsetospeed(&settings, B38400);
    tcsetattr(slave, TCSANOW, &settings);
  }
  // The server loop must never block on a slow or absent reader.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return PtyLine(master, slave, name);
}

}  // namespace quelin::sim
