#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quelin::sim::testing {

// quelin-sim run as a child process, its standard output and error on pipes. Every wait is
// bounded; the destructor kills a child that is still running.
class SimProcess {
 public:
  explicit SimProcess(const std::vector<std::string>& arguments);
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // The first line on standard output, without its line end; nothing if none came in time.
  std::optional<std::string> firstLine(std::chrono::milliseconds timeout);
  // Whatever the child wrote to standard error so far (after it ended: all of it).
  std::string errorOutput(std::chrono::milliseconds timeout);
  void signal(int number);
  // The exit status, or nothing if the child did not end in time (or died of a signal).
  std::optional<int> wait(std::chrono::milliseconds timeout);

 private:
  int pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  bool reaped_ = false;
  std::optional<int> status_;
};

// Reads from `fd` until `count` bytes arrived or `timeout` passed.
std::vector<std::uint8_t> readBytes(int fd, std::size_t count, std::chrono::milliseconds timeout);

}  // namespace quelin::sim::testing
