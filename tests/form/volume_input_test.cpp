/*
 * Tests for the Volume Input page, which draws the sweeps the instrument streams, shows the sample
 * at the sampling column and a resonance marker, and keeps the phase delay control in step with
 * the instrument. The fixture silences the emulated instrument, encodes the stream frames itself
 * and pushes them through onMidiInput with the harness state and clock, then ticks the form to
 * draw. A sweep is a 0x18 header carrying the length, the delay with its check byte and the value
 * range, followed by 0x10 frames of four 16-bit samples each. The tests cover the silence display
 * on entry, the marker, the delay round trip with its settling count, storing to slot 15, and
 * refused headers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "form/pages/pages.h"
#include "link/receive_path.h"
#include "monitor/tuning_marker.h"
#include "protocol/commands.h"
#include "support/form_harness.h"

namespace quelin {
namespace {

using testing::FormHarness;

// kGrey63 is the plot colour when nothing is drawn. kBright is the colour of drawn samples and of
// the marker.
constexpr std::uint32_t kGrey63 = Color{63, 63, 63}.argb();
constexpr std::uint32_t kBright = colors::kLime.argb();

// The Volume Input page fed with stream frames by the test itself: the frames go through the
// receive path as the serial reader hands them over, and the tick runs without the emulated
// instrument's traffic.
class VolumeInput : public ::testing::Test {
 protected:
  void SetUp() override {
    h.connect();
    h.port.answering = false;
    h.showPage(page::kVolumeInput);
  }

  // Frames go in as raw bytes, so the receive path's parsing is exercised along with the page.
  void receive(std::uint8_t id, std::uint32_t word1, std::uint32_t word2) {
    const FrameBytes bytes = encodeFrame(id, static_cast<std::int32_t>(word1), static_cast<std::int32_t>(word2));
    onMidiInput(h.state, h.clock, bytes.data(), bytes.size());
  }
  void header(std::uint16_t length, std::uint8_t delay, std::uint8_t check, std::uint16_t low = 0,
              std::uint16_t high = 4095) {
    // In word1 the check byte takes bits 24-31, the delay bits 16-23 and the length bits 0-15. In
    // word2, high takes the upper half and low the lower half.
    receive(0x18, std::uint32_t{check} << 24 | std::uint32_t{delay} << 16 | length, std::uint32_t{high} << 16 | low);
  }
  // A whole sweep: its header, then the samples four to a frame.
  void sweep(std::uint8_t delay, const std::vector<std::int16_t>& samples, std::uint16_t low = 0,
             std::uint16_t high = 4095) {
    // The check byte is the delay's bitwise complement, so delay 11 goes with 0xF4. The header
    // carries the true sample count, not the padded one.
    header(static_cast<std::uint16_t>(samples.size()), delay, static_cast<std::uint8_t>(~delay), low, high);
    std::vector<std::uint16_t> padded(samples.begin(), samples.end());
    // Padding with zeros brings the count to a multiple of four, so 9 samples become 12. Negative
    // samples travel as their 16-bit two's complement.
    padded.resize((padded.size() + 3) / 4 * 4);
    for (std::size_t i = 0; i < padded.size(); i += 4) {
      // In each word, the lower-indexed sample of the pair sits in the low half.
      receive(0x10, std::uint32_t{padded[i + 1]} << 16 | padded[i], std::uint32_t{padded[i + 3]} << 16 | padded[i + 2]);
    }
  }
  void tick() { h.form->tick(); }
  std::size_t delaysSentFrom(std::size_t mark) const { return h.commandsFrom(mark, cmd::kSetPhaseDelay).size(); }

  // In the silent look, Panel24 reports disconnection and the whole plot is grey. The marker strip
  // up to kMarkerStripRight is button face, Panel5 shows a placeholder and GroupBox6 is hidden.
  void expectSilenceDisplay() {
    EXPECT_EQ(f.Panel24.caption(), " Disconnected!");
    EXPECT_EQ(f.Panel24.color(), colors::kDisconnected);
    for (std::uint32_t pixel : f.PaintBox1.canvas()->pixels()) {
      ASSERT_EQ(pixel, kGrey63);
    }
    for (int y = 0; y < monitor::kMarkerStripHeight; ++y) {
      for (int x = 0; x < monitor::kMarkerStripRight; ++x) {
        ASSERT_EQ(f.PaintBox3.canvas()->pixel(x, y), colors::kButtonFace.argb()) << x << ", " << y;
      }
    }
    EXPECT_EQ(f.Panel5.caption(), "- - -");
    EXPECT_FALSE(f.GroupBox6.visible());
  }

  FormHarness h;
  TForm1& f = *h.form;
};

// Entering the page sets idleTicks to kForcedSilence, so the first tick draws the silence and
// wipes the marker left by an earlier visit.
TEST_F(VolumeInput, EntryShowsTheSilenceOnceThenTheFirstSweep) {
  EXPECT_EQ(h.state.idleTicks.load(), kForcedSilence);
  monitor::drawTuningMarker(*f.PaintBox3.canvas(), 10);  // what an earlier visit left
  tick();
  expectSilenceDisplay();

  const std::size_t mark = h.mark();
  // With length 4 and delay 1, the sampling column is s(4 - 1 - 1) = s(2) = 64. The control takes
  // over delay 1 and its maximum becomes the length minus one, 3.
  sweep(1, {4095, -4096, 64, -100});
  tick();
  EXPECT_EQ(f.Panel24.caption(), " Connected");
  EXPECT_TRUE(f.GroupBox6.visible());
  EXPECT_EQ(f.Panel5.caption(), "64") << "the sample at the sampling column, s(L-1-delay)";
  EXPECT_EQ(f.PaintBox1.canvas()->pixel(0, 125), kBright);
  EXPECT_EQ(h.state.viewDelay, 1);
  EXPECT_EQ(f.UpDown1.max(), 3);
  EXPECT_EQ(f.UpDown1.position(), 1);
  EXPECT_EQ(f.UpDown1.tag(), 1);
  EXPECT_EQ(f.Edit16.text(), "1");
  EXPECT_EQ(delaysSentFrom(mark), 0u) << "taking over the instrument's delay sends nothing";
  EXPECT_EQ(f.Panel6.caption(), "0 %") << "too short a sweep for the sums";
  EXPECT_EQ(f.PaintBox3.canvas()->pixel(monitor::kMarkerCentre, 0), kBright);
  EXPECT_EQ(f.Edit24.text(), "0");
  EXPECT_TRUE(f.Edit22.text().starts_with("  0.0000"));
  EXPECT_TRUE(f.Edit22.text().ends_with(" сек"));
}

TEST_F(VolumeInput, ResonanceOfTheDrawnHalfMovesTheMarker) {
  tick();
  // Delay 4 of 9: A = s(3) + s(2) = 600, B = s(5) + s(6) = 200.
  sweep(4, {0, 0, 100, 500, 0, 150, 50, 0, 0});
  tick();
  // (A - B) / (A + B) = 400 / 800 gives +50 %, and the marker moves right of the centre.
  EXPECT_EQ(f.Panel6.caption(), "+50 %");
  EXPECT_EQ(f.PaintBox3.canvas()->pixel(monitor::kMarkerCentre + 37, 0), kBright);
  EXPECT_NE(f.PaintBox3.canvas()->pixel(monitor::kMarkerCentre, 0), kBright);
}

// One step of the control sends exactly one delay frame and sets settleFrames to 4. The delay
// reported back is ignored for three headers, while Edit24 counts 3, 2, 1, and is taken over at
// the fourth.
TEST_F(VolumeInput, OneUserChangeSendsOneDelayAndTheEchoWinsFourHeadersLater) {
  const std::vector<std::int16_t> samples(8, 100);
  tick();
  sweep(1, samples);
  tick();
  ASSERT_EQ(f.UpDown1.position(), 1);

  const std::size_t mark = h.mark();
  f.UpDown1.userStep(1);
  const auto sent = h.commandsFrom(mark, cmd::kSetPhaseDelay);
  ASSERT_EQ(sent.size(), 1u);
  // The new delay 2 sits in the upper half of word1, with its complement 0xFD in the byte above
  // it.
  EXPECT_EQ(static_cast<std::uint32_t>(sent[0].word1), 0x0060u | (2u | 0xFDu << 8) << 16);
  EXPECT_EQ(static_cast<std::uint32_t>(sent[0].word2), 77u | 777u << 16);
  EXPECT_EQ(h.state.settleFrames.load(), 4);
  EXPECT_TRUE(f.BitBtn2.enabled());
  EXPECT_EQ(f.Edit16.text(), "2");

  // The instrument reports 3; the control believes it only once four headers have passed.
  for (int header = 1; header <= 3; ++header) {
    sweep(3, samples);
    tick();
    EXPECT_EQ(f.UpDown1.position(), 2) << "header " << header;
    EXPECT_EQ(f.Edit24.text(), std::to_string(4 - header));
  }
  sweep(3, samples);
  tick();
  EXPECT_EQ(f.UpDown1.position(), 3);
  EXPECT_EQ(f.UpDown1.tag(), 3);
  EXPECT_EQ(f.Edit16.text(), "3");
  EXPECT_EQ(f.Edit24.text(), "0");
  EXPECT_EQ(delaysSentFrom(mark), 1u);
}

// Stepping down enables Apply. Clicking it sends one store frame for slot 15 and disables Apply
// again.
TEST_F(VolumeInput, ApplyStoresTheDelayInSlot15) {
  f.UpDown1.userStep(-1);
  ASSERT_TRUE(f.BitBtn2.enabled());
  const std::size_t mark = h.mark();
  f.BitBtn2.userClick();
  const auto sent = h.commandsFrom(mark, cmd::kStoreSlot);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<std::uint32_t>(sent[0].word1), 0x0016u | 15u << 16);
  EXPECT_EQ(static_cast<std::uint32_t>(sent[0].word2), 0xFFF0u);
  EXPECT_FALSE(f.BitBtn2.enabled());
}

// A change to Edit20 sends a delay only while UpDown1's tag differs from its position, so a
// matching tag counts as confirmed and sends nothing.
TEST_F(VolumeInput, PitchPageWritingEdit20SendsTheDelayUnlessConfirmed) {
  f.UpDown1.setTag(f.UpDown1.position());
  const std::size_t mark = h.mark();
  f.Edit20.setText("440");
  EXPECT_EQ(delaysSentFrom(mark), 0u);
  f.UpDown1.setTag(0);
  f.Edit20.setText("441");
  const auto sent = h.commandsFrom(mark, cmd::kSetPhaseDelay);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], cmd::cmdSetPhaseDelay(11));
}

// A header whose check byte is not the delay's complement drops streamMode to kNoStream. Sweeps
// are then ignored and idleTicks stays at kRefusedSweepSilence until the page is entered again.
TEST_F(VolumeInput, RefusedHeaderStopsTheViewUntilThePageIsEnteredAgain) {
  const std::vector<std::int16_t> samples(16, -200);
  tick();
  header(16, 11, 0xF4);
  EXPECT_EQ(h.state.streamMode.load(), kVolumeSweeps) << "11 with its complement 0xF4 is accepted";
  sweep(11, samples);
  tick();
  ASSERT_EQ(f.Panel24.caption(), " Connected");

  header(16, 11, 0x0B);
  EXPECT_EQ(h.state.streamMode.load(), kNoStream);
  tick();
  expectSilenceDisplay();
  // Forty good sweeps in a row still do not bring the view back.
  for (int i = 0; i < 40; ++i) {
    sweep(11, samples);
    tick();
  }
  EXPECT_EQ(h.state.idleTicks.load(), kRefusedSweepSilence);
  expectSilenceDisplay();

  h.showPage(page::kGeneralInfo);
  // Leaving the page and entering it again re-arms the stream, so the next sweep is drawn.
  h.showPage(page::kVolumeInput);
  tick();
  expectSilenceDisplay();
  sweep(11, samples);
  tick();
  EXPECT_EQ(f.Panel24.caption(), " Connected");
  EXPECT_TRUE(f.GroupBox6.visible());
  EXPECT_EQ(f.Panel5.caption(), "-200");
}

}  // namespace
}  // namespace quelin
