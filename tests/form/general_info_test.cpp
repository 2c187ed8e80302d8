/*
 * Checks the General Info page against a simulated instrument through the form harness. The
 * fixture fills the instrument with a known identity, firmware and clock setup, then connects.
 * Each test ticks the form's timer and reads panel captions, sent command codes and shared session
 * counters. Together they cover the silent start and handshake, the order of one identity cycle,
 * formatting edge cases, the limited-echo instrument, the silence watchdog, lost writes and the
 * restart button.
 */
#include <gtest/gtest.h>

#include "protocol/commands.h"
#include "support/form_harness.h"

namespace quelin {
namespace {

using testing::FormHarness;

class GeneralInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every value set here is what later tests read back from the panels, so the expected captions
    // depend on these exact fields.
    auto& instrument = h.instrument.state();
    instrument.setModel("ABCDEFGH");
    // Three 32-bit words; the panel shows them last word first, each split into high and low
    // halves, e.g. 0x66665555 becomes "6666-5555" at the front.
    instrument.serialId = {0x22221111, 0xABCD3333, 0x66665555};
    instrument.setSerialName("Lyra");
    instrument.firmwareMajor = 1;
    instrument.firmwareMinor = 5;
    instrument.firmwareRevision = 0;
    h.connect();
  }

  // The page starts silent: the first silence limit passes, then the handshake and one whole
  // identity cycle run.
  void runOneCycle() {
    // An ASSERT inside a helper only returns from this helper, so the calling test goes on even if
    // the cycle never completes.
    ASSERT_TRUE(h.tickUntil([&] { return h.form->Panel16.caption() != "- - -"; }));
  }

  FormHarness h;
};

TEST_F(GeneralInfo, StartsDisconnectedThenFillsEveryPanel) {
  // Thirty silent ticks send nothing, and the status panel does not change yet.
  h.ticks(30);
  EXPECT_TRUE(h.takeSentCodes().empty());  // silence is tolerated for 30 ticks
  h.tick();
  EXPECT_EQ(h.form->Panel24.caption(), " Disconnected!");
  h.tick();  // the echo arrived: the model is asked for
  EXPECT_EQ(h.form->Panel24.caption(), " Disconnected!");
  h.tick();
  // Only the third tick after the silence limit shows the link as up, after the echo and the model
  // request.
  EXPECT_EQ(h.form->Panel24.caption(), " Connected");
  runOneCycle();

  auto& f = *h.form;
  EXPECT_EQ(f.Panel11.caption(), "ABCDEFGH");
  EXPECT_EQ(f.Panel7.caption(), "6666-5555-ABCD-3333-2222-1111");
  EXPECT_EQ(f.Panel12.caption(), "Lyra");
  EXPECT_EQ(f.Panel18.caption(), "1.5");
  EXPECT_EQ(f.Panel14.caption(), "120.00 kHz");  // 24 MHz / 100 / 2
  EXPECT_EQ(f.Label24.caption(), "125.00 kHz");  // 24 MHz / 96 / 2
  EXPECT_EQ(f.Panel20.caption(), "\"0\" (120 ticks)");
  EXPECT_EQ(f.Panel19.caption(), "\"1\" (\"Low\")");
  EXPECT_EQ(f.Panel13.caption(), "1234");
  EXPECT_EQ(f.Panel16.caption(), "50%");
  EXPECT_EQ(f.Panel24.caption(), " Connected");
  EXPECT_EQ(f.Panel25.caption().size(), 8u);
  // The raw identity bytes are kept little-endian in word order: byte 0 is the low byte of the
  // first word (0x11), and byte 11 is the high byte of the last word (0x66).
  EXPECT_EQ(h.state.serialIdBytes[0], 0x11);
  EXPECT_EQ(h.state.serialIdBytes[11], 0x66);

  // The order of one full cycle, opening and closing with a ping, so the last ping is also the
  // start of the next cycle.
  const std::vector<std::int32_t> cycle = {
      cmd::kPing,           cmd::kReadModel,      cmd::kReadModel,           cmd::kReadSerialId,
      cmd::kReadSerialId,   cmd::kReadSerialName, cmd::kReadFirmwareVersion, cmd::kReadClock,
      cmd::kReadPitchCount, cmd::kReadStatus,     cmd::kReadLevels,          cmd::kPing};
  EXPECT_EQ(h.takeSentCodes(), cycle);
}

TEST_F(GeneralInfo, ShowsRevisionAttackWithoutNameNegativeInputFullVolumeAndMute) {
  auto& instrument = h.instrument.state();
  instrument.firmwareRevision = 3;
  instrument.attackLevel = 7;
  instrument.volumeAdc = -5;  // Data1 0xFFFB
  instrument.outputVolume = 4095;
  instrument.mute = true;
  runOneCycle();
  EXPECT_EQ(h.form->Panel18.caption(), "1.5 (rev.3)");
  // An attack level with no name keeps only the quoted number followed by a trailing space, while
  // level 1 shows "Low".
  EXPECT_EQ(h.form->Panel19.caption(), "\"7\" ");
  EXPECT_EQ(h.form->Panel13.caption(), "-5");
  EXPECT_EQ(h.form->Panel16.caption(), "100% - Mute");
}

TEST_F(GeneralInfo, NoPitchSignalAndZeroDividers) {
  auto& instrument = h.instrument.state();
  instrument.pitchPeriodCount = 0;
  instrument.referenceDivider = 0;
  runOneCycle();
  EXPECT_EQ(h.form->Panel15.caption(), " - - - ");
  EXPECT_EQ(h.form->Panel17.caption(), " - - - ");
  EXPECT_EQ(h.form->Panel14.caption(), "0.00 kHz");  // 24e6 / 0x7FFF7FFF / 2, no division by zero
}

TEST_F(GeneralInfo, LimitedInstrumentShowsOnlyItsIdentity) {
  h.instrument.state().limitedEcho = true;
  // The count goes past the first silence limit and runs long enough for the identity ring to come
  // round again.
  h.ticks(31 + 2 * 6 + 5);
  EXPECT_EQ(h.form->Panel11.caption(), "ABCDEFGH");
  EXPECT_EQ(h.form->Panel7.caption(), "6666-5555-ABCD-3333-2222-1111");
  EXPECT_EQ(h.form->Panel12.caption(), "Lyra");
  // The firmware panel stays blank because a limited instrument is never asked for its version.
  EXPECT_EQ(h.form->Panel18.caption(), "- - -");
  EXPECT_EQ(h.instrument.state().received(cmd::kReadFirmwareVersion), 0u);
  EXPECT_EQ(h.instrument.state().received(cmd::kReadLevels), 0u);
  EXPECT_GE(h.instrument.state().received(cmd::kReadSerialName), 2u);  // the ring starts over
}

TEST_F(GeneralInfo, SilencePingsEveryTickAndBlanksThePanels) {
  runOneCycle();
  h.port.answering = false;
  // Any codes from this tick are drained, so only the following silent ticks are counted.
  h.tick();  // the last reply arrives and is answered; nothing comes back from now on
  h.takeSentCodes();
  h.ticks(29);
  EXPECT_EQ(h.takeSentCodes().size(), 0u);
  EXPECT_NE(h.form->Panel7.caption(), "- - -");
  h.ticks(3);
  // Once the limit passes, the cycle stops and each further tick sends exactly one ping.
  EXPECT_EQ(h.takeSentCodes(), (std::vector<std::int32_t>{cmd::kPing, cmd::kPing, cmd::kPing}));
  EXPECT_EQ(h.form->Panel24.caption(), " Disconnected!");
  EXPECT_EQ(h.form->Panel24.color(), colors::kDisconnected);
  // Every data panel is blanked on disconnect, including the label beside the clock panel.
  for (Control* panel :
       {&h.form->Panel7, &h.form->Panel11, &h.form->Panel12, &h.form->Panel13, &h.form->Panel14, &h.form->Panel15,
        &h.form->Panel16, &h.form->Panel17, &h.form->Panel18, &h.form->Panel19, &h.form->Panel20, &h.form->Label24}) {
    EXPECT_EQ(panel->caption(), "- - -") << panel->name();
  }
  EXPECT_EQ(h.form->Edit24.text(), "0");
}

TEST_F(GeneralInfo, LostWritesAlsoMarkThePortAsGone) {
  h.port.answering = false;
  // A pending write timeout with no port and no port kind should be enough on its own for the
  // status strip to report no port.
  h.state.link.writeTimedOut.store(1);
  h.state.link.setPort(nullptr);  // nothing is sent, so nothing clears the flag
  h.state.link.portKind.store(PortKind::None);
  h.ticks(31);
  EXPECT_EQ(h.form->Panel26.caption(), " Port: None");
  EXPECT_EQ(h.form->Edit31.text(), " None");
}

TEST_F(GeneralInfo, RestartForcesANewHandshake) {
  runOneCycle();
  h.takeSentCodes();
  h.form->Button16.userClick();
  EXPECT_EQ(h.takeSentCodes(), std::vector<std::int32_t>{cmd::kRestart});
  // Restart leaves the idle counter far past the 30-tick limit, so the next tick treats the link
  // as silent and pings first.
  EXPECT_EQ(h.state.idleTicks.load(), 200);
  h.tick();
  EXPECT_EQ(h.form->Panel24.caption(), " Disconnected!");  // one tick of forced silence
  EXPECT_EQ(h.takeSentCodes(), std::vector<std::int32_t>{cmd::kPing});
  h.ticks(2);
  EXPECT_EQ(h.form->Panel24.caption(), " Connected");
}

}  // namespace
}  // namespace quelin
