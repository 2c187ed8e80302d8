// Unplug and replug: the window on the real machine's ports, with quelin-sim as the instrument,
// ended and started again under the same port name. The window brings the port back by itself
// and its General Info page fills again.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/child_process.h"
#include "form/tform1.h"
#include "link/midi_pair.h"
#include "link/port_manager.h"
#include "model/steady_clock.h"
#include "support/fakes.h"

namespace quelin {
namespace {

using testing::ChildProcess;
using Clock = std::chrono::steady_clock;

constexpr const char* kNoValue = "- - -";
constexpr std::chrono::seconds kLimit{10};

// The main window on the machine's ports and clock, its timer run in real time by the test.
class LiveWindow {
 public:
  LiveWindow() : ports_(makeSystemPortManager(clock_)) {
    form_ = std::make_unique<TForm1>(state_, Platform{clock_, settings_, ui_, runner_}, *ports_);
  }
  ~LiveWindow() { form_->FormCloseQuery(); }

  void startUp(const std::string& port) {
    form_->setStartupPortOverride(port);
    form_->startUp();
  }

  // Ticks every 10 ms until the condition holds; false when the limit passed first.
  bool tickUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kLimit) {
    auto next = Clock::now();
    const auto end = next + limit;
    while (!condition()) {
      if (next >= end) {
        return false;
      }
      next += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(next);
      form_->tick();
    }
    return true;
  }

  bool connectedWithModel(const std::string& model) const {
    return form_->Panel24.caption() == " Connected" && form_->Panel11.caption() == model;
  }
  bool disconnected() const {
    return form_->Panel24.caption() == " Disconnected!" && form_->Panel11.caption() == kNoValue;
  }

  TForm1& form() { return *form_; }
  SessionState& state() { return state_; }
  testing::RecordingUi& ui() { return ui_; }

 private:
  SessionState state_;
  SteadyClock clock_;
  testing::MemorySettings settings_;
  testing::RecordingUi ui_;
  testing::InlineRunner runner_;
  std::unique_ptr<PortManager> ports_;
  std::unique_ptr<TForm1> form_;
};

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Starts quelin-sim and returns it with its first line (the pseudo-terminal, or "midi NAME").
std::unique_ptr<ChildProcess> startSimulator(std::vector<std::string> arguments, std::string& firstLine) {
  arguments.insert(arguments.begin(), QUELIN_SIM_PATH);
  auto sim = std::make_unique<ChildProcess>(arguments);
  firstLine = sim->firstLine(kLimit).value_or("");
  return sim;
}

// The instrument goes away: the window shows the loss and releases the port.
void endInstrument(LiveWindow& window, std::unique_ptr<ChildProcess>& sim) {
  sim->signal(SIGTERM);
  EXPECT_EQ(sim->wait(kLimit), 0) << sim->err;
  sim.reset();
  const auto gone = Clock::now();
  ASSERT_TRUE(window.tickUntil([&] { return window.disconnected(); }));
  ASSERT_TRUE(window.tickUntil([&] { return window.state().link.portKind.load() == PortKind::None; }));
  std::printf("[ figures ] loss shown and port released %.2f s after the instrument ended\n", secondsSince(gone));
  // The window keeps ticking with nothing to talk to: no message, nothing sent anywhere.
  EXPECT_FALSE(window.tickUntil([] { return false; }, std::chrono::seconds(1)));
  EXPECT_TRUE(window.ui().messages.empty());
  EXPECT_EQ(window.form().Panel24.caption(), " Disconnected!");
}

void expectBack(LiveWindow& window, const std::string& model, Clock::time_point since) {
  ASSERT_TRUE(window.tickUntil([&] { return window.connectedWithModel(model); }))
      << window.form().Panel24.caption() << " / " << window.form().Panel11.caption();
  std::printf("[ figures ] connected with General Info filled %.2f s after the instrument came back\n",
              secondsSince(since));
  EXPECT_TRUE(window.ui().messages.empty());
}

TEST(Replug, ASerialDeviceThatReturnsUnderItsNameIsReopened) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quelin_replug_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path link = folder / "theremin";

  std::string pty;
  auto sim = startSimulator({"--model", "FIRSTONE"}, pty);
  ASSERT_FALSE(pty.empty()) << sim->err;
  std::filesystem::create_symlink(pty, link);

  LiveWindow window;
  window.startUp(link.string());
  ASSERT_EQ(window.state().link.portKind.load(), PortKind::Serial) << window.ui().messages.size();
  expectBack(window, "FIRSTONE", Clock::now());

  endInstrument(window, sim);

  // The same name now leads to a new pseudo-terminal, as a replugged adapter gets a new device.
  sim = startSimulator({"--model", "SECONDTO"}, pty);
  ASSERT_FALSE(pty.empty()) << sim->err;
  const std::filesystem::path fresh = folder / "theremin.new";
  std::filesystem::create_symlink(pty, fresh);
  std::filesystem::rename(fresh, link);
  expectBack(window, "SECONDTO", Clock::now());
  EXPECT_EQ(window.state().link.portKind.load(), PortKind::Serial);

  sim->signal(SIGTERM);
  sim->wait(kLimit);
  std::filesystem::remove_all(folder);
}

TEST(Replug, AJackMidiDeviceThatReturnsUnderItsNameIsReopened) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the MIDI library's JACK queues are lock-free code that ThreadSanitizer cannot see";
#endif
  if (MidiService::availableApi() != MidiApi::Jack) {
    GTEST_SKIP() << "no JACK server running (start one with: jackd --no-realtime -d dummy)";
  }
  const std::string client = "QuelinReplug" + std::to_string(::getpid());
  std::string first;
  auto sim = startSimulator({"--midi", client, "--model", "FIRSTONE"}, first);
  ASSERT_EQ(first, "midi " + client) << sim->err;

  LiveWindow window;
  window.startUp("MIDI " + client);
  ASSERT_EQ(window.state().link.portKind.load(), PortKind::Midi) << window.ui().messages.size();
  expectBack(window, "FIRSTONE", Clock::now());

  endInstrument(window, sim);

  sim = startSimulator({"--midi", client, "--model", "SECONDTO"}, first);
  ASSERT_EQ(first, "midi " + client) << sim->err;
  expectBack(window, "SECONDTO", Clock::now());
  EXPECT_EQ(window.state().link.portKind.load(), PortKind::Midi);

  sim->signal(SIGTERM);
  sim->wait(kLimit);
}

}  // namespace
}  // namespace quelin
