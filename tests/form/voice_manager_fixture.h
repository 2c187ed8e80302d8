#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "form/pages/pages.h"
#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "protocol/commands.h"
#include "support/form_harness.h"

namespace quelin::testing {

// The window on the emulated instrument with the Voice Manager page at hand.
class VoiceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { h.connect(); }

  TForm1& form() { return *h.form; }
  sim::InstrumentState& instrument() { return h.instrument.state(); }
  VoicePage& page() { return h.form->voicePage(); }
  std::int32_t processState() const { return h.state.processState.load(); }

  void tick() { h.tick(); }
  void ticks(int count) { h.ticks(count); }
  template <typename Predicate>
  [[nodiscard]] bool tickUntil(Predicate predicate, int limit = 200) {
    return h.tickUntil(predicate, limit);
  }

  bool polling() const {
    const std::int32_t state = processState();
    return state >= voicesPollSummary && state <= voicesPollLevels;
  }
  // Ticks until the poll ring runs: after the handshake, the full read and the preview.
  [[nodiscard]] bool untilPolling(int limit = 200) {
    return tickUntil([&] { return polling(); }, limit);
  }
  // Ticks until the given state is reached.
  [[nodiscard]] bool untilState(std::int32_t state, int limit = 200) {
    return tickUntil([&] { return processState() == state; }, limit);
  }
  // Shows the page (from another one: the window's design shows it already), which starts
  // the conversation over.
  void showVoicePage() {
    h.form->PageControl1.setItemIndex(page::kGeneralInfo);
    h.showPage(page::kVoiceManager);
  }
  // Shows the page and lets it read the current voice.
  void openPage() {
    showVoicePage();
    ASSERT_TRUE(untilPolling());
  }

  std::vector<Frame> sentFrom(std::size_t first) const { return h.sentFrom(first); }
  std::vector<Frame> commandsFrom(std::size_t first, std::int32_t code) const { return h.commandsFrom(first, code); }
  std::size_t mark() const { return h.mark(); }

  FormHarness h;
};

}  // namespace quelin::testing
