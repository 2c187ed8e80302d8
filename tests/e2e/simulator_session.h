/*
 * Gives each end-to-end fixture a private home folder under the system temporary folder, named
 * from the fixture's name and the process id, and wiped both when the fixture is built and when it
 * is destroyed. startSimulator launches quelin-sim and takes the pseudo-terminal path from its
 * first line. quelinctl and startQuelinctl launch the control program with XDG_CONFIG_HOME and
 * XDG_DATA_HOME pointing inside that home, so any settings and backups it writes stay there.
 * quelinctl waits up to the fixture's limit and returns the status and both output streams, while
 * file and fileBytes name and read files in the home.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/child_process.h"

namespace quelin::testing {

// quelinctl run as a program against quelin-sim on a pseudo-terminal, both with a home of the
// test's own for their settings and data (backups).
class SimulatorSession : public ::testing::Test {
 protected:
  struct Run {
    // Empty when the child had not ended within the wait given, so a check against 0 or 1 fails
    // instead of passing.
    std::optional<int> status;
    std::string out;
    std::string err;
  };

  SimulatorSession(const std::string& name, std::chrono::seconds limit)
      : home_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))), limit_(limit) {
    // Removing first clears anything left by an earlier run that never reached the destructor.
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
  }
  ~SimulatorSession() override { std::filesystem::remove_all(home_); }

  ChildProcess::Environment environment() const {
    return {{"XDG_CONFIG_HOME", (home_ / "config").string()}, {"XDG_DATA_HOME", (home_ / "data").string()}};
  }

  // quelin-sim on a pseudo-terminal, whose path is its first line.
  std::unique_ptr<ChildProcess> startSimulator(std::string& pty, std::vector<std::string> options = {}) const {
    options.insert(options.begin(), QUELIN_SIM_PATH);
    auto sim = std::make_unique<ChildProcess>(options, environment());
    // Waits a fixed ten seconds, not limit_, for the first line; the path is empty when none came,
    // which every caller checks with ASSERT_FALSE(pty.empty()).
    pty = sim->firstLine(std::chrono::seconds(10)).value_or("");
    return sim;
  }

  Run quelinctl(const std::vector<std::string>& command) const {
    // Runs the same launch as startQuelinctl, so both see the same environment and home.
    const auto child = startQuelinctl(command);
    const std::optional<int> status = child->wait(limit_);
    return {status, child->out, child->err};
  }

  // quelinctl started, not waited for.
  std::unique_ptr<ChildProcess> startQuelinctl(const std::vector<std::string>& command) const {
    std::vector<std::string> arguments = {QUELINCTL_PATH};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return std::make_unique<ChildProcess>(arguments, environment());
  }

  // Only builds the path inside the home; no file is created.
  std::string file(const std::string& name) const { return (home_ / name).string(); }

  // A missing file gives an empty string, because the unopened stream supplies no bytes to copy.
  static std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Left protected so that derived fixtures can build paths below it, such as the backups folder.
  std::filesystem::path home_;

 private:
  std::chrono::seconds limit_;
};

}  // namespace quelin::testing
