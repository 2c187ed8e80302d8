#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace quelin::testing {

// A pseudo-terminal for the tests: the program opens the slave path as its serial line, the
// test plays the instrument on the master side.
class PtyPair {
 public:
  PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
      char name[128] = {};
      if (::ptsname_r(master_, name, sizeof name) == 0) {
        slavePath_ = name;
      }
    }
  }
  ~PtyPair() { closeMaster(); }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool ok() const { return master_ >= 0 && !slavePath_.empty(); }
  const std::string& slavePath() const { return slavePath_; }
  int master() const { return master_; }

  void closeMaster() {
    if (master_ >= 0) {
      ::close(master_);
      master_ = -1;
    }
  }

  void write(const std::vector<std::uint8_t>& bytes) const {
    [[maybe_unused]] const ssize_t written = ::write(master_, bytes.data(), bytes.size());
  }

  // Reads until `count` bytes arrived or the time is up.
  std::vector<std::uint8_t> read(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
    std::vector<std::uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
      pollfd readable{master_, POLLIN, 0};
      if (::poll(&readable, 1, 50) <= 0) {
        continue;
      }
      std::uint8_t chunk[4096];
      const ssize_t got = ::read(master_, chunk, sizeof chunk);
      if (got <= 0) {
        break;
      }
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
  }

  // Everything the slave side has written so far.
  std::vector<std::uint8_t> drain() const {
    std::vector<std::uint8_t> bytes;
    for (;;) {
      std::uint8_t chunk[4096];
      const ssize_t got = ::read(master_, chunk, sizeof chunk);
      if (got <= 0) {
        return bytes;
      }
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
  }

 private:
  int master_ = -1;
  std::string slavePath_;
};

}  // namespace quelin::testing
