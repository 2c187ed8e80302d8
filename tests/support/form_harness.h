#pragma once

#include <memory>

#include "form/tform1.h"
#include "link/port_manager.h"
#include "link/session_state.h"
#include "sim/instrument.h"
#include "support/fakes.h"

namespace quelin::testing {

// A port wired straight to the emulated instrument: every frame sent reaches it at once; its
// replies arrive before the next tick (arrive()), and land in the mailbox the way the receive
// side puts them there (dropped while full).
class EmulatorPort : public FramePort {
 public:
  EmulatorPort(SessionState& state, Clock& clock, sim::Instrument& instrument)
      : state_(state), clock_(clock), instrument_(instrument) {}

  SendOutcome send(const FrameBytes& bytes) override;
  void arrive();
  std::vector<FrameBytes> sent;
  std::vector<FrameBytes> inFlight;
  bool answering = true;

 private:
  SessionState& state_;
  Clock& clock_;
  sim::Instrument& instrument_;
};

// The main window with fakes for every host service, optionally talking to an emulated
// instrument through EmulatorPort.
struct FormHarness {
  SessionState state;
  ManualClock clock;
  MemorySettings settings;
  RecordingUi ui;
  InlineRunner runner;
  PortManager ports;
  sim::Instrument instrument;
  EmulatorPort port{state, clock, instrument};
  std::unique_ptr<TForm1> form;

  FormHarness();
  // Puts the emulated instrument on the line as an open serial port, with input enabled.
  void connect();
  // Replies in flight arrive, then the timer ticks.
  void tick();
  void ticks(int count);
  // Ticks until the predicate holds; false after `limit` ticks.
  template <typename Predicate>
  bool tickUntil(Predicate predicate, int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      if (predicate()) {
        return true;
      }
      tick();
    }
    return predicate();
  }
  // The command codes (Data1 of id-0 frames) sent since the last call.
  std::vector<std::int32_t> takeSentCodes();
  void showPage(int index);

  // Where the frames sent so far end, to look at what is sent after it.
  std::size_t mark() const { return port.sent.size(); }
  // Every frame sent from `first` on, decoded; and only the commands with `code` among them.
  std::vector<Frame> sentFrom(std::size_t first) const;
  std::vector<Frame> commandsFrom(std::size_t first, std::int32_t code) const;

 private:
  std::size_t seen_ = 0;
};

}  // namespace quelin::testing
