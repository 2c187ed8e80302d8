// The pitch stream as it runs in the program: a receive thread feeds column frames and
// snapshots through the receive callback while the display thread has the view drawn on a main
// thread that this test drives, ticking the timer in between. Built to be run under
// ThreadSanitizer as well: every field shared between the threads must be an atomic or handed
// over through the main-thread runner.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "form/pages/pages.h"
#include "form/tform1.h"
#include "link/port_manager.h"
#include "link/receive_path.h"
#include "protocol/frame.h"
#include "protocol/stream_ids.h"
#include "support/fakes.h"
#include "support/pumped_runner.h"

namespace quelin {
namespace {

using namespace std::chrono_literals;

constexpr int kRounds = 12;
constexpr int kColumnsPerRound = 40;
constexpr int kSnapshotFrames = 32;  // 128 items, four a frame
constexpr int kLastRow = 34;
constexpr std::uint32_t kPeriodCount = 1'642'526;

std::uint32_t halves(std::uint32_t low, std::uint32_t high) {
  return high << 16 | low;
}

std::uint32_t rollItem(int low, int high) {
  return static_cast<std::uint32_t>(high) << 8 | static_cast<std::uint32_t>(low);
}

class PitchStreamThreads : public ::testing::Test {
 protected:
  PitchStreamThreads() {
    form.startUp();
    state.refClock.store(24'000'000.0f);
    state.beatOffset.store(120'000.0f);
    // As at the end of the page's handshake, at a time base that shows every frequency.
    form.RadioButton14.userClick();
    state.clearPitchView.store(1);
    state.activePage.store(page::kPitchStreaming);
  }
  ~PitchStreamThreads() override { form.FormCloseQuery(); }

  void receive(std::uint8_t id, std::uint32_t word1, std::uint32_t word2) {
    const FrameBytes bytes = encodeFrame(id, static_cast<std::int32_t>(word1), static_cast<std::int32_t>(word2));
    onMidiInput(state, clock, bytes.data(), bytes.size());
  }

  void receiveColumn(int row) { receive(stream::kPitchColumn, halves(0x1200, rollItem(row, row + 6)), kPeriodCount); }

  void receiveSnapshot(int round) {
    receive(stream::kPitchSnapshotHeader, 0x3400, kPeriodCount);
    for (int frame = 0; frame < kSnapshotFrames; ++frame) {
      const std::uint32_t item = rollItem(2 * (frame + round), 2 * (frame + round) + 10);
      receive(stream::kSamples, halves(item, item), halves(item, item));
    }
  }

  // Gives the display thread the chance to draw the snapshot before columns follow again.
  void awaitDisplayThread() {
    const auto deadline = std::chrono::steady_clock::now() + 100ms;
    while (state.displayEvent.isSet() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(50us);
    }
    std::this_thread::sleep_for(500us);
  }

  // The instrument's side: rounds of roll columns and snapshots, ending with columns.
  void stream() {
    for (int round = 0; round < kRounds; ++round) {
      for (int column = 0; column < kColumnsPerRound; ++column) {
        receiveColumn(2 * column);
        std::this_thread::sleep_for(20us);
      }
      receiveSnapshot(round);
      awaitDisplayThread();
    }
    for (int column = 0; column < kColumnsPerRound; ++column) {
      receiveColumn(column == kColumnsPerRound - 1 ? kLastRow : 2 * column);
    }
  }

  SessionState state;
  testing::ManualClock clock;
  testing::MemorySettings settings;
  testing::RecordingUi ui;
  testing::PumpedRunner runner;
  PortManager ports;
  TForm1 form{state, Platform{clock, settings, ui, runner}, ports};
};

TEST_F(PitchStreamThreads, TheViewFollowsTheStreamWhileTheTimerRuns) {
  ASSERT_NE(form.displayThread(), nullptr);
  const std::uint64_t panelBefore = form.Panel10.canvas()->revision();

  std::atomic<bool> streamed{false};
  std::thread receiver([&] {
    stream();
    streamed.store(true);
  });
  int drawingSteps = 0;
  while (!streamed.load()) {
    drawingSteps += runner.pump();
    form.tick();
    std::this_thread::sleep_for(1ms);
  }
  receiver.join();

  // The display thread catches up with the last column.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  const auto drained = [&] {
    return form.pitchView().state.pitchColumnReadPos ==
           static_cast<std::uint32_t>(state.pitchColumns.pitchColumnWritePos.load());
  };
  while (!drained() && std::chrono::steady_clock::now() < deadline) {
    drawingSteps += runner.pump();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(drained());

  EXPECT_EQ(state.pitchColumns.pushedCount(), static_cast<std::uint32_t>((kRounds + 1) * kColumnsPerRound));
  EXPECT_EQ(state.samples.storedCount(), static_cast<std::uint32_t>(kRounds * kSnapshotFrames * 4));
  EXPECT_GE(drawingSteps, 2);
  EXPECT_GT(form.Panel10.canvas()->revision(), panelBefore);
  EXPECT_EQ(state.activePage.load(), page::kPitchStreaming) << "the stream kept the page alive";
  EXPECT_EQ(form.Panel24.caption(), " Connected");
  const std::string audio = form.Panel9.caption();
  EXPECT_EQ(audio.substr(audio.size() - 3), " Hz") << audio;
  // The newest column is at the right edge: rows kLastRow .. kLastRow + 6, bottom-up.
  const Canvas& panel = *form.Panel10.canvas();
  EXPECT_EQ(panel.pixel(253, 255 - kLastRow) & 0x00FF00u, 0x00FF00u);
  EXPECT_EQ(panel.pixel(253, 255 - (kLastRow + 6)) & 0x00FF00u, 0x00FF00u);
  EXPECT_NE(panel.pixel(253, 255 - (kLastRow + 7)) & 0x00FF00u, 0x00FF00u);
}

}  // namespace
}  // namespace quelin
