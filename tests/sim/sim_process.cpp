/*
 * Runs the binary at QUELIN_SIM_PATH as a child through posix_spawn, with its standard output and
 * error on two pipes, and gives tests reads and waits bounded by steady-clock deadlines.
 * remainingMs turns each deadline into a poll timeout. wait stores the reaped status, so signal, a
 * later wait and the destructor leave a reaped pid alone. The destructor kills and reaps a child
 * still running, then closes both read ends.
 */
#include "sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <thread>

extern char** environ;

namespace quelin::sim::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Once the deadline has passed, the value is clamped to 0 so that poll returns at once; a negative
// timeout would make poll wait forever.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<std::int64_t>(left, 0));
}

}  // namespace

SimProcess::SimProcess(const std::vector<std::string>& arguments) {
  int outPipe[2];
  int errPipe[2];
  // Close-on-exec keeps the read ends out of the child. dup2 onto descriptors 1 and 2 gives the
  // child copies without that flag. If a pipe fails, pid_ stays -1.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  // argv[0] is the binary's path. The char pointers taken below stay valid because argv is not
  // resized after.
  std::vector<std::string> argv{QUELIN_SIM_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (auto& argument : argv) {
    pointers.push_back(argument.data());
  }
  pointers.push_back(nullptr);
  pid_t pid = -1;
  // If the spawn fails, pid_ stays -1 and started() is false. Because the write ends are closed
  // below, reads then end at once on end of file.
  if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0) {
    pid_ = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write ends; otherwise a read would never see end of file after the
  // child exits.
  close(outPipe[1]);
  close(errPipe[1]);
  out_ = outPipe[0];
  err_ = errPipe[0];
}

SimProcess::~SimProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(out_);
  close(err_);
}

std::optional<std::string> SimProcess::firstLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::string line;
  for (;;) {
    // Reading a single byte at a time leaves everything after the newline in the pipe. A timeout
    // or end of file before the newline discards the partial line.
    pollfd fd{out_, POLLIN, 0};
    if (::poll(&fd, 1, remainingMs(deadline)) <= 0) {
      return std::nullopt;
    }
    char c = 0;
    if (::read(out_, &c, 1) != 1) {
      return std::nullopt;
    }
    if (c == '\n') {
      return line;
    }
    line += c;
  }
}

std::string SimProcess::errorOutput(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::string text;
  std::array<char, 256> buffer{};
  for (;;) {
    pollfd fd{err_, POLLIN, 0};
    // Stops at the deadline or at end of file, returning whatever arrived by then.
    if (::poll(&fd, 1, remainingMs(deadline)) <= 0) {
      return text;
    }
    const ssize_t n = ::read(err_, buffer.data(), buffer.size());
    if (n <= 0) {
      return text;
    }
    text.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

void SimProcess::signal(int number) {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, number);
  }
}

std::optional<int> SimProcess::wait(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!reaped_ && pid_ > 0) {
    int status = 0;
    // WNOHANG lets the loop check every 5 ms against the deadline. A child that died of a signal
    // is reaped with an empty status_.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      status_ = WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
      break;
    }
    if (Clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Once the child is reaped, every later call returns the stored status at once.
  return status_;
}

std::vector<std::uint8_t> readBytes(int fd, std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 256> buffer{};
  while (bytes.size() < count) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, remainingMs(deadline)) <= 0) {
      break;
    }
    // The request never asks for more than is still missing, so at most count bytes come back.
    // Fewer means a timeout, end of file or a read error.
    const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), count - bytes.size()));
    if (n <= 0) {
      break;
    }
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
  }
  return bytes;
}

}  // namespace quelin::sim::testing
