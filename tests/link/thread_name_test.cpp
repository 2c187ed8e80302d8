#include "link/thread_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "link/display_thread.h"
#include "link/serial_reader.h"
#include "support/fakes.h"
#include "support/link_fakes.h"
#include "support/wait_for.h"

namespace quelin {
namespace {

// The names of this process's threads as tools see them.
bool aThreadIsNamed(const std::string& name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string taskName;
    if (std::getline(comm, taskName) && taskName == name) {
      return true;
    }
  }
  return false;
}

// The per-thread figures of scripts/measure-gui.sh find the reader and the display thread by
// these names.
TEST(ThreadName, TheReaderAndTheDisplayThreadCarryTheirNames) {
  SessionState state;
  testing::ManualClock clock;
  testing::ScriptedLine line{"line", std::make_shared<testing::LineLog>()};
  testing::InlineRunner runner;
  // Threads of earlier tests may still be on their way out.
  ASSERT_TRUE(testing::waitFor([] { return !aThreadIsNamed(kSerialReaderThreadName); }));
  ASSERT_TRUE(testing::waitFor([] { return !aThreadIsNamed(kDisplayThreadName); }));
  {
    MyThread2 reader(state, clock, line);
    MyThread1 display(state, runner, MyThread1::Drawing{});
    EXPECT_TRUE(testing::waitFor([] { return aThreadIsNamed(kSerialReaderThreadName); }));
    EXPECT_TRUE(testing::waitFor([] { return aThreadIsNamed(kDisplayThreadName); }));
  }
  // A joined thread leaves the list a moment after the join has returned.
  EXPECT_TRUE(testing::waitFor([] { return !aThreadIsNamed(kSerialReaderThreadName); }));
  EXPECT_TRUE(testing::waitFor([] { return !aThreadIsNamed(kDisplayThreadName); }));
}

}  // namespace
}  // namespace quelin
