/*
 * Connects the form to the emulated instrument without threads. Sent frames reach the instrument
 * at once, its replies wait in inFlight, and each tick first delivers them through the receive
 * path and then runs the form's timer.
 */
#include "support/form_harness.h"

#include "link/receive_path.h"
#include "protocol/commands.h"

namespace quelin::testing {

SendOutcome EmulatorPort::send(const FrameBytes& bytes) {
  sent.push_back(bytes);
  // Replies are queued rather than delivered here, so the form sees them only on the next tick's
  // arrive().
  if (answering) {
    for (const FrameBytes& reply : instrument_.receive(bytes)) {
      inFlight.push_back(reply);
    }
  }
  return SendOutcome::Taken;
}

void EmulatorPort::arrive() {
  // A tick's time passes for the instrument too, which may end its silence after a restart.
  for (const FrameBytes& frame : instrument_.poll(std::chrono::milliseconds(10))) {
    inFlight.push_back(frame);
  }
  for (const FrameBytes& reply : inFlight) {
    onMidiInput(state_, clock_, reply.data(), reply.size());
  }
  inFlight.clear();
}

FormHarness::FormHarness() {
  // A restart is answered at once unless a test asks for the instrument's silence.
  instrument.state().restartSilence = {};
  form = std::make_unique<TForm1>(state, Platform{clock, settings, ui, runner}, ports);
}

void FormHarness::connect() {
  state.link.setPort(&port);
  state.link.portKind.store(PortKind::Serial);
  state.inputEnabled.store(1);
}

void FormHarness::tick() {
  port.arrive();
  form->tick();
}

void FormHarness::ticks(int count) {
  for (int i = 0; i < count; ++i) {
    tick();
  }
}

std::vector<std::int32_t> FormHarness::takeSentCodes() {
  std::vector<std::int32_t> codes;
  // seen_ moves past every frame, including undecodable ones and ones with another id, so each
  // frame is looked at once across calls.
  for (; seen_ < port.sent.size(); ++seen_) {
    const auto frame = decodeFrame(port.sent[seen_]);
    if (frame && frame->id == 0) {
      // Only the low 16 bits of word1 are kept: 0x00030012 gives 0x12.
      codes.push_back(frame->word1 & 0xFFFF);
    }
  }
  return codes;
}

std::vector<Frame> FormHarness::sentFrom(std::size_t first) const {
  std::vector<Frame> frames;
  for (std::size_t i = first; i < port.sent.size(); ++i) {
    frames.push_back(*decodeFrame(port.sent[i]));
  }
  return frames;
}

std::vector<Frame> FormHarness::commandsFrom(std::size_t first, std::int32_t code) const {
  std::vector<Frame> matching;
  for (const Frame& frame : sentFrom(first)) {
    if (frame.id == cmd::kCommandId && frame.data1() == code) {
      matching.push_back(frame);
    }
  }
  return matching;
}

void FormHarness::showPage(int index) {
  form->PageControl1.userSelectItem(index);
}

}  // namespace quelin::testing
