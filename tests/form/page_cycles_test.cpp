/*
 * Tests the page-specific conversations on the form. Changing page sends that page's mode command
 * and resets shared session flags. The Outputs page drives the two DACs from the radio buttons and
 * edits, and the pitch and volume pages stream until they fall silent. The idle-tick limits used
 * here are 30 ticks for pitch and 20 for volume. Two harness-free tests check the DAC phase-step
 * table and how the service delay is logged as a signed byte.
 */
#include <gtest/gtest.h>

#include "form/pages/dac_settings.h"
#include "form/pages/pages.h"
#include "protocol/commands.h"
#include "session/conversation.h"
#include "support/form_harness.h"

namespace quelin {
namespace {

using testing::FormHarness;

// Decodes a sent byte frame back into a command, so frames can be compared at command level.
Frame commandOf(const FrameBytes& bytes) {
  return *decodeFrame(bytes);
}

class PageCycles : public ::testing::Test {
 protected:
  void SetUp() override { h.connect(); }
  FormHarness h;
};

TEST_F(PageCycles, PageChangeSendsTheModeAndForcesAHandshake) {
  struct Case {
    int page;
    Frame modeSent;
  };
  // Only General Info asks for the idle announce, and only Volume Input starts a stream on entry;
  // every other page just sends idle.
  const Case cases[] = {
      {page::kGeneralInfo, cmd::cmdSetMode(cmd::kModeIdle, cmd::kIdleAnnounce)},
      {page::kVolumeInput, cmd::cmdSetMode(cmd::kModeVolumeStream)},
      {page::kPitchInput, cmd::cmdSetMode(cmd::kModeIdle)},
      {page::kOutputs, cmd::cmdSetMode(cmd::kModeIdle)},
      {page::kVoiceManager, cmd::cmdSetMode(cmd::kModeIdle)},
      {page::kMisc, cmd::cmdSetMode(cmd::kModeIdle)},
  };
  for (const Case& c : cases) {
    // Selecting some other page first makes showPage a real page change even when the target is
    // already current.
    h.form->PageControl1.setItemIndex(c.page == 0 ? 1 : 0);
    // These flags are set nonzero beforehand so the checks below prove that the page change
    // cleared them.
    h.state.mailbox.frameReady.store(1);
    h.state.processState.store(7);
    h.showPage(c.page);
    ASSERT_FALSE(h.port.sent.empty());
    EXPECT_EQ(commandOf(h.port.sent.back()), c.modeSent) << "page " << c.page;
    EXPECT_EQ(h.state.activePage.load(), c.page);
    EXPECT_EQ(h.state.idleTicks.load(), kForcedSilence);
    EXPECT_EQ(h.state.mailbox.frameReady.load(), 0);
    EXPECT_EQ(h.state.processState.load(), 0);
    // The form width and the hidden check box are expected to be the same after every page change.
    EXPECT_EQ(h.form->Form1.width(), 569);
    EXPECT_EQ(h.form->CheckBox2.visible(), false);
  }
}

TEST_F(PageCycles, MiscPagePausesAndListsReplies) {
  h.showPage(page::kMisc);
  EXPECT_EQ(h.form->Panel24.caption(), " Pause");
  h.ticks(100);
  EXPECT_EQ(h.form->Panel24.caption(), " Pause");  // no watchdog on this page
}

TEST_F(PageCycles, OutputsAlternateBetweenTheDacsFromTheControls) {
  // Index 4 selects phase step 9438, which the volume DAC later reports.
  h.form->ComboBox3.setItemIndex(4);
  h.form->RadioButton21.userClick();  // volume DAC: sine at "1000 Hz"
  // Leading spaces and trailing letters are ignored, so this reads as -12 and is sent as 0xFFF4.
  h.form->Edit18.setText("  -12abc");
  h.form->RadioButton23.userClick();  // pitch DAC: fixed level
  h.showPage(page::kOutputs);
  // Two volume-DAC writes show that the page keeps alternating between the DACs rather than
  // sending once.
  ASSERT_TRUE(h.tickUntil([&] { return h.instrument.state().volumeDac.count >= 2; }));

  const auto& dacs = h.instrument.state();
  EXPECT_EQ(dacs.volumeDac.mode, cmd::kDacSine);
  EXPECT_EQ(dacs.volumeDac.value, 9438);
  EXPECT_EQ(dacs.pitchDac.mode, cmd::kDacLevel);
  EXPECT_EQ(dacs.pitchDac.value, 0xFFF4);  // -12 in the low 16 bits
  EXPECT_EQ(h.form->Edit23.text(), "9438");
  EXPECT_EQ(h.form->Panel24.caption(), " Connected");
}

TEST_F(PageCycles, OutputsStartWithThePitchDacInNormalOperation) {
  h.form->RadioButton26.userClick();
  h.showPage(page::kOutputs);
  // In normal mode the pitch DAC gets value 0, and the volume DAC has not been written yet.
  ASSERT_TRUE(h.tickUntil([&] { return h.instrument.state().pitchDac.count >= 1; }));
  EXPECT_EQ(h.instrument.state().pitchDac.mode, cmd::kDacNormal);
  EXPECT_EQ(h.instrument.state().pitchDac.value, 0);
  EXPECT_EQ(h.instrument.state().volumeDac.count, 0u);
}

TEST_F(PageCycles, LimitedEchoIsRefusedOutsideGeneralInfo) {
  h.instrument.state().limitedEcho = true;
  // On these pages a limited echo never counts as a reply, so only pings go out and the status
  // ends up disconnected.
  for (int page : {page::kPitchInput, page::kOutputs}) {
    h.showPage(page);
    h.takeSentCodes();
    h.ticks(20);
    for (std::int32_t code : h.takeSentCodes()) {
      EXPECT_EQ(code, cmd::kPing) << "page " << page;
    }
    EXPECT_EQ(h.form->Panel24.caption(), " Disconnected!");
  }
}

TEST_F(PageCycles, PitchHandshakeStartsStreamingAndFallsBackOnSilence) {
  h.form->GroupBox8.setTag(2);
  h.showPage(page::kPitchInput);
  ASSERT_TRUE(h.tickUntil([&] { return h.state.activePage.load() == page::kPitchStreaming; }, 10));
  EXPECT_EQ(h.state.clearPitchView.load(), 1);
  // The clock reply: a 24 MHz count, reference divider 100, second divider 96.
  EXPECT_EQ(h.state.refClock.load(), 24'000'000.0f);
  // The beat offset is 24,000,000 / 100 / 2 = 120,000.
  EXPECT_EQ(h.state.beatOffset.load(), 120'000.0f);  // 24 MHz / 100 / 2, from the reference divider

  // From here on nothing comes back: 30 silent ticks are tolerated, the 31st restarts the
  // handshake.
  h.port.answering = false;
  h.state.idleTicks.store(0);
  h.takeSentCodes();
  h.ticks(15);
  ASSERT_FALSE(h.port.sent.empty());
  // The stream request is re-sent while the page waits in silence.
  EXPECT_EQ(commandOf(h.port.sent.back()), cmd::cmdSetMode(cmd::kModePitchStream, 6554));
  h.ticks(15);
  EXPECT_EQ(h.state.activePage.load(), page::kPitchStreaming);
  h.tick();
  // The 31st silent tick drops back to the handshake page, and the tick after that blanks the
  // panels.
  EXPECT_EQ(h.state.activePage.load(), page::kPitchInput);
  h.tick();
  EXPECT_EQ(h.form->Panel24.caption(), " Disconnected!");
  EXPECT_EQ(h.form->Panel9.caption(), "- - -");
}

TEST_F(PageCycles, VolumePageRequestsTheStreamAndGivesUpAfterTwentyTicks) {
  h.port.answering = false;
  h.showPage(page::kVolumeInput);
  h.state.idleTicks.store(0);
  h.takeSentCodes();
  h.ticks(20);
  EXPECT_NE(h.form->Panel24.caption(), " Disconnected!");
  h.tick();
  // The 21st silent tick is the first one shown as disconnected.
  EXPECT_EQ(h.form->Panel24.caption(), " Disconnected!");
  EXPECT_EQ(h.form->Panel5.caption(), "- - -");
  EXPECT_FALSE(h.form->GroupBox6.visible());
  EXPECT_EQ(h.form->PaintBox1.canvas()->pixel(10, 10), (Color{63, 63, 63}.argb()));
  const auto codes = h.takeSentCodes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), cmd::kSetMode), 1);  // every 16 ticks

  // A completed sample half counts as a sign of life even when no reply frame arrives.
  h.state.samples.readyHalf.store(1);  // a stream half completed
  h.tick();
  EXPECT_EQ(h.form->Panel24.caption(), " Connected");
  EXPECT_TRUE(h.form->GroupBox6.visible());
}

TEST(DacSettings, PhaseStepForEachFrequency) {
  // Index -1 gives the same step as index 0, and each higher index multiplies the step by roughly
  // ten.
  const std::pair<int, std::int32_t> steps[] = {{-1, 1}, {0, 1}, {1, 10}, {2, 95}, {3, 944}, {4, 9438}};
  for (const auto& [index, step] : steps) {
    EXPECT_EQ(phaseStep(index), step) << "index " << index;
  }
}

TEST(OutputsPage, ModeButtonsShowWhatTheModeNeeds) {
  FormHarness h;
  auto& f = *h.form;
  f.RadioButton18.userClick();
  EXPECT_TRUE(f.Edit17.visible());
  EXPECT_FALSE(f.ComboBox3.visible());
  f.RadioButton20.userClick();
  EXPECT_FALSE(f.Edit17.visible());
  EXPECT_TRUE(f.ComboBox3.visible());
  EXPECT_TRUE(f.Label44.visible());
  f.RadioButton17.userClick();
  EXPECT_FALSE(f.Edit17.visible());
  EXPECT_FALSE(f.ComboBox3.visible());
  EXPECT_FALSE(f.Label44.visible());
  f.RadioButton24.userClick();
  EXPECT_TRUE(f.ComboBox4.visible());
  EXPECT_FALSE(f.ComboBox3.visible());  // the groups are independent
}

TEST(OutputsPage, ServiceButtonLogsTheDelayAsASignedByte) {
  FormHarness h;
  auto& f = *h.form;
  // The design's range is 0..15; a wider one shows how the byte is read.
  f.UpDown1.setRange(-300, 300);
  const std::pair<int, const char*> cases[] = {{11, "11"},   {0, "0"},    {127, "127"}, {128, "-128"},
                                               {200, "-56"}, {255, "-1"}, {256, "0"},   {-1, "-1"}};
  for (const auto& [position, logged] : cases) {
    f.UpDown1.setPosition(position);
    const std::size_t before = f.Memo4.lines().size();
    f.Button12.userClick();
    ASSERT_EQ(f.Memo4.lines().size(), before + 1) << "position " << position;
    EXPECT_EQ(f.Memo4.lines().back(), logged) << "position " << position;
  }
  EXPECT_EQ(f.Memo4.lines().front(), "Memo4");  // the log only grows
}

}  // namespace
}  // namespace quelin
