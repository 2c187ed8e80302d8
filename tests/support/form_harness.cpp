#include "support/form_harness.h"

namespace quelin::testing {

void deliverToMailbox(SessionState& state, const FrameBytes& bytes) {
  const auto frame = decodeFrame(bytes);
  if (!frame) {
    return;
  }
  if (state.idleTicks.load() < 200) {
    state.idleTicks.store(0);
  }
  const bool reply = (frame->idByte & 0x10) == 0 || (frame->idByte & 0x3E) == 0x16;
  if (!reply || state.frameReady.load() == 1) {
    return;
  }
  state.frameId.store(frame->id());
  state.frameData1.store(frame->word1 & 0xFFFF);
  state.frameData2.store(static_cast<std::int32_t>(static_cast<std::uint32_t>(frame->word1) >> 16));
  state.frameData3.store(frame->word2 & 0xFFFF);
  state.frameData4.store(static_cast<std::int32_t>(static_cast<std::uint32_t>(frame->word2) >> 16));
  state.frameReady.store(1);
}

SendOutcome EmulatorPort::send(const FrameBytes& bytes) {
  sent.push_back(bytes);
  if (answering) {
    for (const FrameBytes& reply : instrument_.receive(bytes)) {
      inFlight.push_back(reply);
    }
  }
  return SendOutcome::Taken;
}

void EmulatorPort::arrive() {
  for (const FrameBytes& reply : inFlight) {
    deliverToMailbox(state_, reply);
  }
  inFlight.clear();
}

FormHarness::FormHarness() {
  form = std::make_unique<TForm1>(state, Platform{clock, settings, ui, runner}, ports);
}

void FormHarness::connect() {
  state.openPort = &port;
  state.portKind.store(PortKind::Serial);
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
  for (; seen_ < port.sent.size(); ++seen_) {
    const auto frame = decodeFrame(port.sent[seen_]);
    if (frame && frame->id() == 0) {
      codes.push_back(frame->word1 & 0xFFFF);
    }
  }
  return codes;
}

void FormHarness::showPage(int index) {
  form->PageControl1.userSelectItem(index);
}

}  // namespace quelin::testing
