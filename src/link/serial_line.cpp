#include "link/serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "link/termios_calls.h"
#include "link/tty_drivers.h"
#include "model/file_descriptor.h"

namespace quelin {

namespace {

// Frames a stalled line may hold back before new ones are dropped, so a line that never drains
// cannot make the program's memory grow.
constexpr std::size_t kBacklogLimit = 64 * kFrameSize;
// A read time-out of 200 ms, in the terminal's tenths of a second.
constexpr cc_t kReadTimeoutTenths = 2;
// Bytes the driver may still send when the port closes get this long to leave.
constexpr std::chrono::milliseconds kDrainLimit{50};
constexpr std::chrono::milliseconds kDrainStep{2};

int openSerialDevice(const std::string& path) {
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0 || !S_ISCHR(named.st_mode) ||
      !isSerialTty(named.st_rdev, readTtyDriversTable())) {
    return -1;
  }
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  // The path might have been replaced between the check and the open.
  if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || opened.st_rdev != named.st_rdev) {
    return -1;
  }
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    return -1;
  }
  ::ioctl(fd.get(), TIOCEXCL);
  return fd.release();
}

void applyLineSettings(termios& settings) {
  ::cfmakeraw(&settings);
  ::cfsetispeed(&settings, B38400);
  ::cfsetospeed(&settings, B38400);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
}

SerialError configureLine(int fd, const TermiosCalls& calls) {
  termios settings{};
  if (calls.getAttributes(fd, &settings) != 0) {
    return SerialError::CantGetParameters;
  }
  applyLineSettings(settings);
  if (calls.setAttributes(fd, TCSANOW, &settings) != 0) {
    return SerialError::CantSetParameters;
  }
  return SerialError::None;
}

std::vector<SerialNotice> configureTimeouts(int fd, const TermiosCalls& calls) {
  termios settings{};
  if (calls.getAttributes(fd, &settings) != 0) {
    return {SerialNotice::CantGetTimeouts};
  }
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = kReadTimeoutTenths;
  if (calls.setAttributes(fd, TCSANOW, &settings) != 0) {
    return {SerialNotice::CantSetTimeouts};
  }
  return {};
}

int remainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool hungUp(short revents) {
  return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

SerialOpenResult SerialLine::open(const std::string& path) {
  return open(path, TermiosCalls{});
}

SerialOpenResult SerialLine::open(const std::string& path, const TermiosCalls& calls) {
  FileDescriptor fd(openSerialDevice(path));
  if (fd.get() < 0) {
    return {nullptr, SerialError::AbsentOrBusy, {}};
  }
  if (const SerialError error = configureLine(fd.get(), calls); error != SerialError::None) {
    ::ioctl(fd.get(), TIOCNXCL);
    return {nullptr, error, {}};
  }
  std::vector<SerialNotice> notices = configureTimeouts(fd.get(), calls);
  ::tcflush(fd.get(), TCIOFLUSH);
  FileDescriptor wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (wake.get() < 0) {
    ::ioctl(fd.get(), TIOCNXCL);
    return {nullptr, SerialError::AbsentOrBusy, {}};
  }
  const int lineFd = fd.release();
  return {std::unique_ptr<SerialLine>(new SerialLine(lineFd, wake.release())), SerialError::None, std::move(notices)};
}

SerialLine::SerialLine(int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {}

SerialLine::~SerialLine() {
  // Give the last frames (the idle-mode command sent before closing) a moment to leave, then
  // drop whatever is left so that closing never waits on a stalled line.
  const auto deadline = std::chrono::steady_clock::now() + kDrainLimit;
  int queued = 0;
  while (::ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0 && std::chrono::steady_clock::now() < deadline) {
    ::poll(nullptr, 0, static_cast<int>(kDrainStep.count()));
  }
  ::tcflush(fd_, TCIOFLUSH);
  // The terminal keeps its exclusive mode while anyone else holds it open (a pseudo-terminal's
  // master side does): release it, or the next program could not open the line.
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  ::close(wakeFd_);
}

SendOutcome SerialLine::send(const FrameBytes& bytes) {
  const auto deadline = std::chrono::steady_clock::now() + kWriteLimit;
  if (backlog_.size() + bytes.size() > kBacklogLimit) {
    flushBacklog(deadline);
    return SendOutcome::TimedOut;
  }
  backlog_.insert(backlog_.end(), bytes.begin(), bytes.end());
  if (!flushBacklog(deadline)) {
    return backlog_.empty() ? SendOutcome::Failed : SendOutcome::TimedOut;
  }
  awaitTransmission(deadline);
  return SendOutcome::Taken;
}

// A write completes when the frame has left the line, not when the driver took it: the
// instrument answers every command, and the answers to frames sent back to back in one tick
// (voice words, a block) must arrive while that tick is still sending, so that only the answer
// to the last frame reaches the next tick. The wait ends at the write limit; a line that is slow
// to drain still counts as having taken the frame, since its bytes will follow.
void SerialLine::awaitTransmission(std::chrono::steady_clock::time_point deadline) {
  constexpr std::chrono::microseconds kCheckInterval{500};
  int queued = 0;
  while (::ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kCheckInterval);
  }
}

// Writes as much of the backlog as the line takes before the deadline. False when bytes are
// left, or when the line failed (the backlog is then dropped: nothing will take it).
bool SerialLine::flushBacklog(std::chrono::steady_clock::time_point deadline) {
  while (!backlog_.empty()) {
    const ssize_t written = ::write(fd_, backlog_.data(), backlog_.size());
    if (written > 0) {
      backlog_.erase(backlog_.begin(), backlog_.begin() + written);
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) {
      backlog_.clear();
      return false;
    }
    const int waitMs = remainingMs(deadline);
    if (waitMs == 0) {
      return false;
    }
    pollfd writable{fd_, POLLOUT, 0};
    ::poll(&writable, 1, waitMs);
    if (hungUp(writable.revents)) {
      backlog_.clear();
      return false;
    }
  }
  return true;
}

ByteSource::ReadResult SerialLine::read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, static_cast<int>(timeout.count()));
  if (ready <= 0) {
    return {ReadStatus::Idle, 0};
  }
  if (fds[1].revents & POLLIN) {
    std::uint64_t wakes = 0;
    [[maybe_unused]] const ssize_t drained = ::read(wakeFd_, &wakes, sizeof wakes);
  }
  if (fds[0].revents & POLLIN) {
    const ssize_t count = ::read(fd_, buffer, capacity);
    if (count > 0) {
      return {ReadStatus::Data, static_cast<std::size_t>(count)};
    }
    if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
      return {ReadStatus::HungUp, 0};
    }
  }
  if (hungUp(fds[0].revents)) {
    return {ReadStatus::HungUp, 0};
  }
  return {ReadStatus::Idle, 0};
}

void SerialLine::interrupt() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

}  // namespace quelin
