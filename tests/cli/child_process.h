/*
 * Runs a program as a child through posix_spawn, reading its standard output and error through
 * non-blocking pipes into the public out and err strings. firstLine and wait each loop on pump
 * with a 20 ms poll until their deadline, and wait also reaps the child. The destructor kills and
 * reaps a child whose exit was never seen, then closes both read ends.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace quelin::testing {

// A program run as a child process with its standard output and error on pipes. Every wait is
// bounded; a child still running when the object goes is killed.
class ChildProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  ChildProcess(const std::vector<std::string>& arguments, const Environment& extra = {}) {
    int out[2];
    int err[2];
    // On a failed start pid_ stays -1, so started() is false and signal and the destructor do
    // nothing to a process.
    if (arguments.empty() || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // These strings back the pointer arrays and must outlive the posix_spawn call, which is why
    // they are locals here.
    std::vector<std::string> environment = mergedEnvironment(extra);
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // The write ends were closed just above, so reads give end of file once the child has closed
    // its copies too.
    out_ = out[0];
    err_ = err[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    ::fcntl(err_, F_SETFL, O_NONBLOCK);
  }

  ~ChildProcess() {
    // A child already reaped with an exit code is not killed again; one ended by a signal has pid_
    // set to -1 by reap.
    if (pid_ > 0 && !exitCode_) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    for (int fd : {out_, err_}) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  void signal(int number) const {
    if (pid_ > 0 && !exitCode_) {
      ::kill(pid_, number);
    }
  }

  // The first line of standard output (without its end), once it is there.
  std::optional<std::string> firstLine(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (out.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pump(std::chrono::milliseconds(20));
    }
    const std::size_t end = out.find('\n');
    if (end == std::string::npos) {
      return std::nullopt;
    }
    return out.substr(0, end);
  }

  // The exit status once the child ended (nothing after the limit, or when a signal ended it).
  std::optional<int> wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!exitCode_ && !killedBySignal_ && std::chrono::steady_clock::now() < deadline) {
      pump(std::chrono::milliseconds(20));
      reap();
    }
    // A last zero-timeout pump picks up output written just before the exit.
    pump(std::chrono::milliseconds(0));
    return exitCode_;
  }

  std::string out;
  std::string err;

 private:
  static std::vector<std::string> mergedEnvironment(const Environment& extra) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text(*entry);
      bool replaced = false;
      for (const auto& [name, value] : extra) {
        // An extra entry replaces each inherited variable of that name; rfind at position 0 tests
        // for the "NAME=" prefix.
        replaced = replaced || text.rfind(name + "=", 0) == 0;
      }
      if (!replaced) {
        environment.push_back(text);
      }
    }
    for (const auto& [name, value] : extra) {
      environment.push_back(name + "=" + value);
    }
    return environment;
  }

  static std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
      result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
  }
  // Chosen for the const arguments; the non-const environment vector takes the overload above.
  static std::vector<char*> pointers(const std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (const std::string& text : texts) {
      result.push_back(const_cast<char*>(text.c_str()));
    }
    result.push_back(nullptr);
    return result;
  }

  void pump(std::chrono::milliseconds timeout) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    // On a timeout or poll error nothing is read; otherwise both pipes are drained, since either
    // may be ready.
    if (::poll(fds, 2, static_cast<int>(timeout.count())) <= 0) {
      return;
    }
    drain(out_, out);
    drain(err_, err);
  }

  static void drain(int fd, std::string& text) {
    char chunk[4096];
    ssize_t got = 0;
    // Reading stops at end of file (0) or when the non-blocking pipe is empty (-1).
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) {
      text.append(chunk, static_cast<std::size_t>(got));
    }
  }

  void reap() {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs, so a status is recorded only once it
    // has ended.
    if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) != pid_) {
      return;
    }
    if (WIFEXITED(status)) {
      exitCode_ = WEXITSTATUS(status);
    } else {
      // After a signal, exitCode_ stays empty and pid_ is cleared, so wait returns nothing and the
      // destructor kills nothing.
      killedBySignal_ = true;
      exitCode_.reset();
      pid_ = -1;
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::optional<int> exitCode_;
  bool killedBySignal_ = false;
};

}  // namespace quelin::testing
