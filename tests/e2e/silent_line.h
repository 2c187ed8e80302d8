#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quelin::testing {

// A serial line with nobody answering at its far end: a pseudo-terminal whose master side only
// records the bytes a program writes to the slave path. The slave is kept open here too, so
// that the line does not hang up when the program closes it.
class SilentLine {
 public:
  SilentLine() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128] = {};
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0) {
      return;
    }
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (slave_ >= 0 && ::tcgetattr(slave_, &settings) == 0) {
      ::cfmakeraw(&settings);
      ::tcsetattr(slave_, TCSANOW, &settings);
      path_ = name;
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~SilentLine() {
    for (int fd : {slave_, master_}) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }
  SilentLine(const SilentLine&) = delete;
  SilentLine& operator=(const SilentLine&) = delete;

  // The slave's path; empty when the pair could not be made.
  const std::string& path() const { return path_; }

  // Every byte written to the line since the last call.
  std::vector<std::uint8_t> received() {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[256];
    ssize_t got = 0;
    while ((got = ::read(master_, chunk, sizeof chunk)) > 0) {
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

}  // namespace quelin::testing
