#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "cli/commands.h"
#include "cli/doctor_checks.h"
#include "cli/system_doctor_facts.h"
#include "model/file_descriptor.h"
#include "support/pty_pair.h"

namespace quelin::cli {
namespace {

// A child process that holds a device open, exclusively as the program holds its port, until
// the object goes. Between fork and exit the child makes only system calls.
class DeviceHolder {
 public:
  explicit DeviceHolder(const std::string& path) {
    int ready[2];
    int release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) {
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      // Without an exec the close-on-exec flags do nothing: the child lets go of the parent's ends
      // itself, or it would never see the release pipe's end.
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
      const char held = fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0 ? 1 : 0;
      [[maybe_unused]] const ssize_t told = ::write(ready[1], &held, 1);
      char byte = 0;
      [[maybe_unused]] const ssize_t released = ::read(release[0], &byte, 1);  // the end of the pipe
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char held = 0;
    holding_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
    ::close(ready[0]);
  }
  ~DeviceHolder() {
    if (release_ >= 0) {
      ::close(release_);
    }
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  DeviceHolder(const DeviceHolder&) = delete;
  DeviceHolder& operator=(const DeviceHolder&) = delete;

  bool holding() const { return holding_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

std::vector<std::string> checkPort(const std::string& path) {
  SystemDoctorFacts facts;
  std::vector<std::string> texts;
  for (const DoctorLine& line : runDoctorChecks(facts, path)) {
    texts.push_back(formatDoctorLine(line));
  }
  return texts;
}

const std::string* lineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  const auto found =
      std::find_if(lines.begin(), lines.end(), [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
  return found != lines.end() ? &*found : nullptr;
}

TEST(DoctorProbes, NameTheProcessThatHoldsAPseudoTerminal) {
  testing::PtyPair pty;
  ASSERT_TRUE(pty.ok());
  const DeviceHolder holder(pty.slavePath());
  ASSERT_TRUE(holder.holding());

  const std::vector<std::string> lines = checkPort(pty.slavePath());
  EXPECT_EQ(lines.front(), "ok    port " + pty.slavePath() + " (--port): present");
  const std::string* device = lineStartingWith(lines, "FAIL  serial device " + pty.slavePath() + ": ");
  ASSERT_NE(device, nullptr);
  // Others find the line in exclusive use; an administrator passes that lock and finds it open.
  EXPECT_NE(device->find("process " + std::to_string(holder.pid()) + " ("), std::string::npos) << *device;
  if (::geteuid() != 0) {
    EXPECT_NE(device->find(": in exclusive use by process "), std::string::npos) << *device;
  }
}

TEST(DoctorProbes, LeaveThisProgramsOwnHoldOut) {
  testing::PtyPair pty;
  ASSERT_TRUE(pty.ok());
  const FileDescriptor held(::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  ASSERT_GE(held.get(), 0);

  struct stat node {};
  ASSERT_EQ(::stat(pty.slavePath().c_str(), &node), 0);
  SystemDoctorFacts facts;
  const std::vector<ProcessFacts> table = facts.processes();
  const auto self =
      std::find_if(table.begin(), table.end(), [](const ProcessFacts& process) { return process.pid == ::getpid(); });
  ASSERT_NE(self, table.end());
  EXPECT_NE(std::find(self->openDevices.begin(), self->openDevices.end(), node.st_rdev), self->openDevices.end())
      << "the process table sees this process hold the line";

  const std::vector<std::string> lines = checkPort(pty.slavePath());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "ok    serial device " + pty.slavePath() + ": readable and writable, open in no other program"),
            lines.end());
}

}  // namespace
}  // namespace quelin::cli
