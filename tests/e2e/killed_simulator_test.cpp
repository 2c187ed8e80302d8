// quelin-sim killed in the middle of a table or configuration save by quelinctl: the pseudo-
// terminal hangs up under the window's serial reader. quelinctl ends by itself, saying the port
// went away, with status 1, and leaves no file: an earlier file of that name keeps its bytes,
// and no file appears where there was none.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cli/child_process.h"
#include "e2e/simulator_session.h"

namespace quelin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Far above a save and the silence that ends it, even under the sanitizers: only a quelinctl
// that hangs runs into it.
constexpr std::chrono::seconds kLimit{60};
constexpr const char* kEarlierFile = "what an earlier save wrote\r\n";

class KilledSimulator : public testing::SimulatorSession {
 protected:
  KilledSimulator() : SimulatorSession("quelin_e2e_killed", kLimit) {}
};

TEST_F(KilledSimulator, ASaveCutOffEndsWithTheWindowsMessageAndNoFile) {
  struct Case {
    const char* name;
    std::vector<std::string> command;  // the file name follows
    const char* file;
    bool earlierFile;
  };
  const Case cases[] = {
      {"table save", {"table", "save", "5"}, "table.tb", true},
      {"configuration save", {"config", "save"}, "voices.cfg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The paced line makes a save take seconds; a whole save first shows how long.
    std::string pty;
    auto sim = startSimulator(pty, {"--pace"});
    ASSERT_FALSE(pty.empty()) << sim->err;
    std::vector<std::string> command = {"--port", pty};
    command.insert(command.end(), c.command.begin(), c.command.end());
    std::vector<std::string> whole = command;
    whole.push_back(file(std::string("whole_") + c.file));
    const auto started = Clock::now();
    const Run full = quelinctl(whole);
    const auto saveTakes = Clock::now() - started;
    ASSERT_EQ(full.status, 0) << full.err;

    const fs::path path = file(c.file);
    if (c.earlierFile) {
      std::ofstream(path, std::ios::binary) << kEarlierFile;
    }
    command.push_back(path.string());
    const auto save = startQuelinctl(command);
    std::this_thread::sleep_for(saveTakes / 2);
    ASSERT_FALSE(save->wait(std::chrono::milliseconds(0)).has_value()) << "the save ended before the kill";
    sim->signal(SIGKILL);
    EXPECT_FALSE(sim->wait(std::chrono::seconds(5)).has_value()) << "quelin-sim killed";

    const std::optional<int> status = save->wait(kLimit);
    ASSERT_TRUE(status.has_value()) << "quelinctl hangs: " << save->err;
    EXPECT_EQ(*status, 1);
    // The window's reader sees the hang-up before its silence limit, and quelinctl reports the
    // lost port as it does for every command.
    EXPECT_EQ(save->err, "The port went away\n");
    if (c.earlierFile) {
      EXPECT_EQ(fileBytes(path), kEarlierFile);
    } else {
      EXPECT_FALSE(fs::exists(path));
    }
  }
}

}  // namespace
}  // namespace quelin
