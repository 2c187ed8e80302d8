/*
 * Serves the instrument on the pty master with a single ppoll loop. Each round it waits on the
 * stop descriptor and the master, reads what the client sent into the ByteEndpoint, queues the
 * endpoint's answers in a PacedOutput, asks the endpoint for stream output once per kStreamPeriod,
 * and writes whatever bytes the pacing says are due. EAGAIN, EWOULDBLOCK and EINTR on a read or
 * write only end that step for the round; other errors end the loop with 1.
 */
#include "sim/tool/pty_server.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>

#include "sim/paced_output.h"

namespace quelin::sim {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// How often the instrument is asked for stream output; the program's own tick is 10 ms.
constexpr milliseconds kStreamPeriod{10};
constexpr std::size_t kReadChunk = 4096;

// The wait is split into whole seconds and the nanoseconds left over; 1.5 ms gives {0, 1500000}.
timespec timeoutOf(nanoseconds wait) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  return timespec{static_cast<std::time_t>(seconds.count()), static_cast<long>((wait - seconds).count())};
}

bool transient(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

class PtyServer {
 public:
  PtyServer(PtyLine& line, ByteEndpoint& endpoint, bool pace, TrafficStats* stats, int stopFd)
      : line_(line),
        endpoint_(endpoint),
        output_(pace ? PacedOutput::kSerialBytesPerSecond : 0),
        stats_(stats),
        stopFd_(stopFd),
        lastStreamPoll_(Clock::now()) {}

  int run() {
    for (;;) {
      const auto now = Clock::now();
      std::array<pollfd, 2> fds{pollfd{stopFd_, POLLIN, 0}, pollfd{line_.masterFd(), masterEvents(now), 0}};
      // To the nanosecond, not poll()'s millisecond: a paced byte is due every 260 microseconds,
      // and the traffic's times should be those of the line.
      const timespec timeout = timeoutOf(nextWake(now));
      const int ready = ::ppoll(fds.data(), fds.size(), &timeout, nullptr);
      if (ready < 0 && errno != EINTR) {
        return fail("poll");
      }
      // The stop is checked before the line's events, so it ends the loop even while bytes are
      // waiting.
      if (fds[0].revents & POLLIN) {
        return 0;
      }
      if (fds[1].revents & (POLLERR | POLLNVAL)) {
        errno = EIO;
        return fail("poll");
      }
      if ((fds[1].revents & POLLIN) && !readLine()) {
        return fail("read");
      }
      pollStreams();
      if (!writeLine()) {
        return fail("write");
      }
    }
  }

 private:
  // POLLOUT is asked for only while bytes are due; otherwise a writable master would wake the loop
  // at once on every round.
  short masterEvents(Clock::time_point now) const {
    const bool sending = output_.due(now) > 0;
    return static_cast<short>(POLLIN | (sending ? POLLOUT : 0));
  }

  // The wait runs to the next stream poll or the next paced byte, whichever comes first. Example:
  // 4 ms after the last stream poll with a byte due in 260 µs, it waits 260 µs. A stream poll that
  // is already late gives a negative wait, which becomes zero.
  nanoseconds nextWake(Clock::time_point now) const {
    nanoseconds wait = kStreamPeriod - std::chrono::duration_cast<nanoseconds>(now - lastStreamPoll_);
    if (const auto outputWait = output_.waitFor(now); outputWait && *outputWait > nanoseconds::zero()) {
      wait = std::min(wait, *outputWait);
    }
    return std::max(wait, nanoseconds::zero());
  }

  bool readLine() {
    std::array<std::uint8_t, kReadChunk> buffer{};
    const ssize_t n = ::read(line_.masterFd(), buffer.data(), buffer.size());
    if (n < 0) {
      return transient(errno);
    }
    const auto now = Clock::now();
    if (stats_) {
      stats_->received(buffer.data(), static_cast<std::size_t>(n), now);
    }
    output_.push(endpoint_.feed(buffer.data(), static_cast<std::size_t>(n)), now);
    return true;
  }

  void pollStreams() {
    const auto now = Clock::now();
    // The endpoint is told the time that really passed, so a round that comes late, at 13 ms,
    // reports 13 ms rather than 10.
    const auto elapsed = std::chrono::duration_cast<nanoseconds>(now - lastStreamPoll_);
    if (elapsed >= kStreamPeriod) {
      lastStreamPoll_ = now;
      output_.push(endpoint_.poll(elapsed), now);
    }
  }

  // Only the bytes that were written are consumed and counted, so after a short write the rest
  // stays at the front for the next round.
  bool writeLine() {
    const auto now = Clock::now();
    const std::size_t count = output_.due(now);
    if (count == 0) {
      return true;
    }
    const auto bytes = output_.front(count);
    const ssize_t n = ::write(line_.masterFd(), bytes.data(), bytes.size());
    if (n < 0) {
      return transient(errno);
    }
    output_.consume(static_cast<std::size_t>(n));
    if (stats_) {
      stats_->sent(bytes.data(), static_cast<std::size_t>(n), now);
    }
    return true;
  }

  int fail(const char* what) const {
    std::cerr << "quelin-sim: " << what << " on " << line_.slavePath() << ": " << std::strerror(errno) << '\n';
    return 1;
  }

  PtyLine& line_;
  ByteEndpoint& endpoint_;
  PacedOutput output_;
  TrafficStats* stats_;
  int stopFd_;
  Clock::time_point lastStreamPoll_;
};

}  // namespace

int servePty(PtyLine& line, ByteEndpoint& endpoint, bool pace, TrafficStats* stats, int stopFd) {
  return PtyServer(line, endpoint, pace, stats, stopFd).run();
}

}  // namespace quelin::sim
