/*
 * Exercises the pitch page's drawing through a FormHarness: the time-base buttons, the scrolling
 * pitch roll fed from a column queue, snapshots taken from a two-half sample buffer, the audio
 * frequency readout, and the rule that nothing is drawn once another page is active. The fixture
 * connects the harness, stops the fake port answering and marks the pitch streaming page active,
 * so every test starts there. The drawing methods are called directly on the form. Expected pixels
 * are an opaque alpha ORed with a pitch colour.
 */
#include <gtest/gtest.h>

#include "form/pages/pages.h"
#include "monitor/pitch_bitmap.h"
#include "protocol/commands.h"
#include "support/form_harness.h"

namespace quelin {
namespace {

using testing::FormHarness;
using namespace monitor::pitch_colors;

// Alpha byte the expected pixels carry; each is this ORed with an RGB pitch colour.
constexpr std::uint32_t kOpaque = 0xFF000000u;
// Column where the newest roll column lands, as the checks after a clear show.
constexpr int kRightEdge = 253;

// Packs a roll column as the tests push it: high in bits 8 and up, low in bits 0..7, so
// rollColumn(50, 60) is 0x3C32. A row r is checked at y = 255 - r, counted up from the bottom
// edge.
std::uint32_t rollColumn(int low, int high) {
  return static_cast<std::uint32_t>(high) << 8 | static_cast<std::uint32_t>(low);
}

// The pitch page streaming, with the drawing steps called as the display thread would have
// them called on the main thread.
class PitchView : public ::testing::Test {
 protected:
  PitchView() {
    h.connect();
    h.port.answering = false;
    // The drawing methods act only while this page is active, as the last test shows.
    h.state.activePage.store(page::kPitchStreaming);
  }

  TForm1& f() { return *h.form; }
  Canvas& panel() { return *h.form->Panel10.canvas(); }
  monitor::PitchViewState& view() { return h.form->pitchView().state; }

  FormHarness h;
};

// Each time-base button stores its index in GroupBox8's tag and its rate in Edit21, sets the grid
// period and averaging, and raises the clear flag.
TEST_F(PitchView, TimeBaseButtonsSetTheScaleAndTheRateOfTheNextRequest) {
  struct Case {
    Control* button;
    int index;
    const char* rate;
    std::uint32_t gridPeriod;
    std::uint32_t averageFrequency;
  };
  TForm1& f = *h.form;
  // Only RadioButton13, index 0, uses a 100-column grid and averaging; the other three share a
  // 111-column grid and show every value.
  const Case cases[] = {
      {&f.RadioButton14, 1, "655", 111, 0},
      {&f.RadioButton15, 2, "6554", 111, 0},
      {&f.RadioButton16, 3, "65535", 111, 0},
      {&f.RadioButton13, 0, "59", 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->name());
    // Lowered before each click, so each case proves that its own click raised the flag.
    h.state.clearPitchView.store(0);
    c.button->userClick();
    EXPECT_EQ(f.GroupBox8.tag(), c.index);
    EXPECT_EQ(f.Edit21.text(), c.rate);
    EXPECT_EQ(view().gridPeriod, c.gridPeriod);
    EXPECT_EQ(view().averageFrequency, c.averageFrequency);
    EXPECT_EQ(h.state.clearPitchView.load(), 1);

    // The rate goes out with the next periodic stream request.
    const std::size_t mark = h.mark();
    // With idleTicks at zero, 16 ticks let exactly one periodic request out; the mark limits the
    // search to frames sent after this click.
    h.state.idleTicks.store(0);
    h.ticks(16);
    const std::vector<Frame> requests = h.commandsFrom(mark, cmd::kSetMode);
    ASSERT_EQ(requests.size(), 1u);
    // The request carries the pitch stream mode and Edit21's rate as an integer, e.g. 6554 for
    // RadioButton15.
    EXPECT_EQ(requests.back(), cmd::cmdSetMode(cmd::kModePitchStream, std::stoi(c.rate)));
  }
}

TEST_F(PitchView, AClearDropsPendingColumnsAndCountsItselfOnTheServiceButton) {
  // The tag holds the clears counted so far: the caption shows 7, the count before this clear, and
  // the tag then becomes 8.
  f().Button15.setTag(7);
  h.state.pitchColumns.push(rollColumn(10, 20));
  h.form->drawPitchRoll();
  // Drawing one queued column advances the read position from 0 to 1.
  ASSERT_EQ(view().pitchColumnReadPos, 1u);

  h.state.clearPitchView.store(1);
  h.state.pitchColumns.push(rollColumn(30, 40));
  h.state.pitchColumns.push(rollColumn(30, 40));
  // With the flag raised, the two pending columns are dropped: the write position goes back to the
  // read position (both 1) and the whole panel is blanked.
  h.form->drawPitchRoll();
  EXPECT_EQ(h.state.clearPitchView.load(), 0);
  EXPECT_EQ(f().Button15.caption(), "7") << "the count before this clear";
  EXPECT_EQ(f().Button15.tag(), 8);
  EXPECT_EQ(h.state.pitchColumns.pitchColumnWritePos.load(), 1) << "pending columns dropped";
  EXPECT_EQ(view().pitchColumnReadPos, 1u);
  for (std::uint32_t pixel : panel().pixels()) {
    ASSERT_EQ(pixel, kOpaque | kBackground) << "a blank view";
  }

  h.state.pitchColumns.push(rollColumn(50, 60));
  h.form->drawPitchRoll();
  // The first column after a clear is a grid column, so the pitch inside it shows in the
  // grid-trace colour, and the column left of it stays background.
  EXPECT_EQ(panel().pixel(kRightEdge, 0), kOpaque | kGrid) << "the first column after a clear is a grid line";
  EXPECT_EQ(panel().pixel(kRightEdge, 255 - 55), kOpaque | kGridTrace);
  EXPECT_EQ(panel().pixel(kRightEdge - 1, 0), kOpaque | kBackground);
}

TEST_F(PitchView, SnapshotIsTakenFromTheReadyHalf) {
  // Entries 0..127 hold row 20 and entries 128..255 row 100, with the value in both bytes of each
  // 16-bit sample.
  for (std::size_t i = 0; i < 256; ++i) {
    const std::int16_t row = i < 128 ? 20 : 100;
    h.state.samples.sampleBuffer[i].store(static_cast<std::int16_t>(row << 8 | row));
  }
  // A 111-column grid puts grid lines at x 110 and 221.
  h.form->RadioButton14.userClick();  // grid period 111
  // readyHalf 1 draws the second half (row 100) and 0 the first (row 20); only the ready half's
  // row may be traced.
  for (std::int16_t half : {1, 0}) {
    h.state.samples.readyHalf.store(half);
    const int row = half == 1 ? 100 : 20;
    const int otherRow = half == 1 ? 20 : 100;
    const std::uint64_t before = panel().revision();
    h.form->drawPitchSnapshot();
    // Each snapshot is exactly one repaint of the panel.
    EXPECT_EQ(panel().revision(), before + 1);
    EXPECT_EQ(panel().pixel(5, 255 - row), kOpaque | kTrace) << half;
    EXPECT_EQ(panel().pixel(5, 255 - otherRow), kOpaque | kBackground) << half;
    EXPECT_EQ(panel().pixel(110, 0), kOpaque | kGrid);
    EXPECT_EQ(panel().pixel(221, 0), kOpaque | kGrid);
  }
}

TEST_F(PitchView, AudioFrequencyShowsTextMarkerAndConnection) {
  // RadioButton14 turns averaging off, so each reading is shown at once.
  h.form->RadioButton14.userClick();  // every value shown
  f().Panel24.setCaption(" Disconnected!");
  struct Case {
    float beatFrequency;
    std::int32_t pitchValue;
    std::int32_t idleTicksBefore;
    const char* caption;
    const char* pitchText;
    int markerX;
    std::int32_t idleTicksAfter;
  };
  // Frequencies are stored times 256 and pitch values are read as value / 256, e.g. 0x1234 = 4660
  // gives 18.20. An out-of-range frequency shows " - - - ". An idle count of 200 is kept, while 5
  // and 12 are reset to 0. Every case sets the connection strip to " Connected" in the button-face
  // colour.
  const Case cases[] = {
      {440.0f * 256, 0x1234, 5, "440.00 Hz", "18.20", 81 - 31, 0},
      {999999.0f, 512, 12, " - - - ", "2.00", 81 - 75, 0},        // no pitch signal
      {-50.0f * 256, 0, 200, "-50.00 Hz", "0.00", 81 + 10, 200},  // a parked count is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    h.state.beatFrequency.store(c.beatFrequency);
    h.state.pitchValue.store(c.pitchValue);
    h.state.idleTicks.store(c.idleTicksBefore);
    h.form->showAudioFrequency();
    EXPECT_EQ(f().Panel9.caption(), c.caption);
    EXPECT_EQ(f().Edit20.text(), c.pitchText);
    EXPECT_EQ(f().PaintBox2.canvas()->pixel(c.markerX, 5), colors::kLime.argb());
    EXPECT_EQ(h.state.idleTicks.load(), c.idleTicksAfter);
    EXPECT_EQ(f().Panel24.caption(), " Connected");
    EXPECT_EQ(f().Panel24.color(), colors::kButtonFace);
  }
}

// The default one-second setting averages a history of sixteen readings: the first fifteen leave
// the caption as it was, and the sixteenth shows (1 + ... + 16) / 16 = 136 / 16 = 8.50 Hz.
TEST_F(PitchView, OneSecondPerDivisionChangesTheTextOnlyWhenTheHistoryWraps) {
  f().Panel9.setCaption("- - -");
  for (int i = 1; i <= 15; ++i) {
    h.state.beatFrequency.store(static_cast<float>(i) * 256);
    h.form->showAudioFrequency();
    ASSERT_EQ(f().Panel9.caption(), "- - -") << i;
  }
  h.state.beatFrequency.store(16.0f * 256);
  h.form->showAudioFrequency();
  EXPECT_EQ(f().Panel9.caption(), "8.50 Hz");
}

TEST_F(PitchView, NothingIsDrawnOnceThePageIsLeft) {
  h.form->RadioButton14.userClick();
  h.state.clearPitchView.store(1);
  f().Panel9.setCaption("- - -");
  f().Panel24.setCaption(" Pause");
  // On each other page, all three drawing calls leave the canvases, the read position, the clear
  // flag, the captions and the idle count untouched.
  for (std::int32_t page : {page::kPitchInput, page::kMisc, page::kVolumeInput}) {
    SCOPED_TRACE(page);
    h.state.activePage.store(page);
    h.state.pitchColumns.push(rollColumn(10, 20));
    h.state.beatFrequency.store(440.0f * 256);
    h.state.idleTicks.store(25);
    const std::uint64_t panelBefore = panel().revision();
    const std::uint64_t markerBefore = f().PaintBox2.canvas()->revision();
    h.form->drawPitchRoll();
    h.form->drawPitchSnapshot();
    h.form->showAudioFrequency();
    EXPECT_EQ(panel().revision(), panelBefore);
    EXPECT_EQ(f().PaintBox2.canvas()->revision(), markerBefore);
    EXPECT_EQ(view().pitchColumnReadPos, 0u);
    EXPECT_EQ(h.state.clearPitchView.load(), 1);
    EXPECT_EQ(f().Panel9.caption(), "- - -");
    EXPECT_EQ(f().Panel24.caption(), " Pause");
    EXPECT_EQ(h.state.idleTicks.load(), 25);
  }
}

}  // namespace
}  // namespace quelin
