// The live pages as they run in the program, against quelin-sim on a pseudo-terminal paced as
// a 38400-baud line: the real serial port layer with its reader thread receiving, the display
// thread having the pitch view drawn on a main thread that this test drives with the program's
// 10 ms timer, and page changes in between. Built to be run under ThreadSanitizer: the short
// run here always runs; scripts/thread-soak.sh runs it for a minute per live page
// (QUELIN_LIVE_SECONDS).

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "cli/child_process.h"
#include "form/pages/pages.h"
#include "form/tform1.h"
#include "link/port_manager.h"
#include "link/session_state.h"
#include "model/steady_clock.h"
#include "support/fakes.h"
#include "support/pumped_runner.h"

namespace quelin {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kDefaultLiveTime{5};
constexpr std::chrono::seconds kConnectLimit{20};
constexpr std::chrono::milliseconds kTick{10};
// The pitch time base alternates this often between the roll and the snapshots.
constexpr std::chrono::milliseconds kTimeBaseSwitch{1500};
constexpr std::chrono::milliseconds kBetweenPages{400};
constexpr std::chrono::milliseconds kSecondVisit{3000};

// How long each live page streams: QUELIN_LIVE_SECONDS, else a short run.
std::chrono::milliseconds liveTime() {
  const char* seconds = std::getenv("QUELIN_LIVE_SECONDS");
  const int value = seconds != nullptr ? std::atoi(seconds) : 0;
  return value > 0 ? std::chrono::seconds(value) : kDefaultLiveTime;
}

std::string endOf(const std::string& text, std::size_t count) {
  return text.size() < count ? text : text.substr(text.size() - count);
}

class LivePagesOnSimulator : public ::testing::Test {
 protected:
  LivePagesOnSimulator() {
    sim_ = std::make_unique<testing::ChildProcess>(std::vector<std::string>{QUELIN_SIM_PATH, "--pace"});
    pty_ = sim_->firstLine(10s).value_or("");
  }

  ~LivePagesOnSimulator() override {
    if (form_) {
      form_->FormCloseQuery();
    }
    sim_->signal(SIGTERM);
    sim_->wait(5s);
  }

  void startUp() {
    ports_ = makeSystemPortManager(clock_);
    form_ = std::make_unique<TForm1>(state_, Platform{clock_, settings_, ui_, runner_}, *ports_);
    form_->setStartupPortOverride(pty_);
    form_->startUp();
  }

  // The program's timer for `duration`: the queued drawing runs, then the tick, every 10 ms.
  void run(std::chrono::milliseconds duration, const std::function<void()>& everyTick = {}) {
    auto next = Clock::now();
    const auto end = next + duration;
    while (next < end) {
      next += kTick;
      std::this_thread::sleep_until(next);
      runner_.pump();
      form_->tick();
      if (everyTick) {
        everyTick();
      }
    }
  }

  bool runUntil(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    const auto end = Clock::now() + limit;
    while (!done() && Clock::now() < end) {
      run(kTick);
    }
    return done();
  }

  void showPage(std::int32_t page) { form_->PageControl1.userSelectItem(page); }
  bool connected() const { return form_->Panel24.caption() == " Connected"; }

  void streamVolume(std::chrono::milliseconds duration) {
    showPage(page::kVolumeInput);
    ASSERT_TRUE(runUntil(kConnectLimit, [&] { return state_.streamMode.load() == kVolumeSweeps; }));
    const std::uint64_t drawn = form_->PaintBox1.canvas()->revision();
    run(duration);
    EXPECT_EQ(state_.activePage.load(), page::kVolumeInput);
    EXPECT_EQ(state_.streamMode.load(), kVolumeSweeps);
    EXPECT_TRUE(connected()) << form_->Panel24.caption();
    EXPECT_NE(form_->PaintBox1.canvas()->revision(), drawn) << "the sweeps are drawn";
    EXPECT_NE(form_->Panel5.caption(), "- - -");
  }

  // The pitch page streams as page 22, its time base switched between 1s/div (the roll) and
  // 5ms/div (snapshots) while it runs.
  void streamPitch(std::chrono::milliseconds duration) {
    form_->RadioButton13.userClick();
    showPage(page::kPitchInput);
    ASSERT_TRUE(runUntil(kConnectLimit, [&] { return state_.activePage.load() == page::kPitchStreaming; }));
    const std::uint64_t drawn = form_->Panel10.canvas()->revision();
    std::set<std::int32_t> modes;
    bool snapshots = false;
    auto nextSwitch = Clock::now() + kTimeBaseSwitch;
    run(duration, [&] {
      modes.insert(state_.streamMode.load());
      if (Clock::now() >= nextSwitch) {
        nextSwitch += kTimeBaseSwitch;
        snapshots = !snapshots;
        (snapshots ? form_->RadioButton15 : form_->RadioButton13).userClick();
      }
    });
    EXPECT_EQ(state_.activePage.load(), page::kPitchStreaming);
    EXPECT_TRUE(modes.contains(kPitchColumns));
    EXPECT_TRUE(modes.contains(kPitchSnapshots));
    EXPECT_TRUE(connected()) << form_->Panel24.caption();
    EXPECT_NE(form_->Panel10.canvas()->revision(), drawn) << "the pitch view is drawn";
    EXPECT_EQ(endOf(form_->Panel9.caption(), 3), " Hz") << form_->Panel9.caption();
  }

  SessionState state_;
  SteadyClock clock_;
  testing::MemorySettings settings_;
  testing::RecordingUi ui_;
  testing::PumpedRunner runner_;
  std::unique_ptr<PortManager> ports_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<testing::ChildProcess> sim_;
  std::string pty_;
};

TEST_F(LivePagesOnSimulator, BothLivePagesStreamWhileTheReaderAndDisplayThreadsRun) {
  ASSERT_FALSE(pty_.empty()) << sim_->err;
  startUp();
  ASSERT_TRUE(ui_.messages.empty()) << ui_.messages.front().text;
  ASSERT_EQ(state_.link.portKind.load(), PortKind::Serial);
  ASSERT_NE(form_->displayThread(), nullptr);
  ASSERT_TRUE(runUntil(kConnectLimit, [&] { return connected(); })) << "General Info connects";

  const std::chrono::milliseconds live = liveTime();
  streamVolume(live);
  showPage(page::kGeneralInfo);
  run(kBetweenPages);
  streamPitch(live);
  showPage(page::kOutputs);
  run(kBetweenPages);
  // Back to each live page once more, straight from the other.
  streamVolume(kSecondVisit);
  streamPitch(kSecondVisit);
  showPage(page::kGeneralInfo);
  run(kBetweenPages);
  EXPECT_TRUE(runUntil(kConnectLimit, [&] { return connected(); })) << "General Info talks again after the streams";
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
}  // namespace quelin
