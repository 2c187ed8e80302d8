// The live views' pop-up menus: "Freeze" holds the picture while the stream and the session go
// on; "Save picture..." writes the picture shown as a PNG file, or nothing.

#include <gtest/gtest.h>

#include <vector>

#include "form/pages/pages.h"
#include "link/receive_path.h"
#include "model/png_image.h"
#include "protocol/commands.h"
#include "support/form_harness.h"
#include "support/scratch_folder.h"

namespace quelin {
namespace {

using testing::FormHarness;

class LiveViewMenus : public testing::ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    h.connect();
    h.port.answering = false;
    h.showPage(page::kVolumeInput);
    h.form->tick();  // the silence shown on entry
  }

  void receive(std::uint8_t id, std::uint32_t word1, std::uint32_t word2) {
    const FrameBytes bytes = encodeFrame(id, static_cast<std::int32_t>(word1), static_cast<std::int32_t>(word2));
    onMidiInput(h.state, h.clock, bytes.data(), bytes.size());
  }
  // A sweep of four samples at delay 1, all at `level`, then a tick.
  void sweepAt(std::int16_t level) {
    receive(0x18, 0xFE010004u, 4095u << 16);
    const auto sample = static_cast<std::uint16_t>(level);
    receive(0x10, std::uint32_t{sample} << 16 | sample, std::uint32_t{sample} << 16 | sample);
    h.form->tick();
  }

  FormHarness h;
  TForm1& f = *h.form;
};

TEST_F(LiveViewMenus, AFrozenVolumeViewKeepsItsSweepWhileTheStreamGoesOn) {
  sweepAt(1000);
  ASSERT_EQ(f.Panel5.caption(), "1000");
  f.VolumeFreeze.userClick();
  EXPECT_TRUE(f.VolumeFreeze.checked());
  const std::vector<std::uint32_t> frozen = f.PaintBox1.canvas()->pixels();

  const std::size_t mark = h.mark();
  for (int i = 0; i < 20; ++i) {
    sweepAt(-2000);
  }
  EXPECT_EQ(f.PaintBox1.canvas()->pixels(), frozen);
  EXPECT_EQ(f.Panel5.caption(), "1000");
  EXPECT_EQ(f.Panel24.caption(), " Connected");
  EXPECT_FALSE(h.commandsFrom(mark, cmd::kSetMode).empty()) << "the stream is still asked for";

  // A lost stream shows in the status strip; the frozen sweep stays.
  h.ticks(25);
  EXPECT_EQ(f.Panel24.caption(), " Disconnected!");
  EXPECT_EQ(f.PaintBox1.canvas()->pixels(), frozen);

  f.VolumeFreeze.userClick();
  sweepAt(-2000);
  EXPECT_EQ(f.Panel5.caption(), "-2000");
  EXPECT_NE(f.PaintBox1.canvas()->pixels(), frozen);
}

// Frozen, the pitch roll lets the columns go by unpainted and keeps the frequency it showed, while
// the page stays connected; live again, it starts afresh.
TEST_F(LiveViewMenus, AFrozenPitchViewKeepsItsPictureAndFrequency) {
  h.state.activePage.store(page::kPitchStreaming);
  h.state.beatFrequency.store(440.0f * 256);
  f.RadioButton14.userClick();  // every value shown, not the 16-entry average
  f.drawPitchRoll();            // the clear the new time base asks for
  h.state.pitchColumns.push(20 << 8 | 10);
  f.drawPitchRoll();
  f.showAudioFrequency();
  ASSERT_EQ(f.Panel9.caption(), "440.00 Hz");
  f.PitchFreeze.userClick();
  const std::vector<std::uint32_t> frozen = f.Panel10.canvas()->pixels();

  h.state.beatFrequency.store(880.0f * 256);
  for (int i = 0; i < 300; ++i) {
    h.state.pitchColumns.push(200 << 8 | 100);
  }
  h.state.idleTicks.store(5);
  f.drawPitchRoll();
  f.showAudioFrequency();
  EXPECT_EQ(f.Panel10.canvas()->pixels(), frozen);
  EXPECT_EQ(f.Panel9.caption(), "440.00 Hz");
  EXPECT_EQ(h.state.idleTicks.load(), 0) << "the stream still counts as a sign of life";
  EXPECT_EQ(f.Panel24.caption(), " Connected");

  f.PitchFreeze.userClick();
  EXPECT_EQ(h.state.clearPitchView.load(), 1);
  f.drawPitchRoll();
  h.state.pitchColumns.push(200 << 8 | 100);
  f.drawPitchRoll();
  f.showAudioFrequency();
  EXPECT_NE(f.Panel10.canvas()->pixels(), frozen);
  EXPECT_EQ(f.Panel9.caption(), "880.00 Hz");
}

TEST_F(LiveViewMenus, EnteringThePageAgainMakesTheViewLive) {
  f.VolumeFreeze.userClick();
  f.PitchFreeze.userClick();
  h.showPage(page::kGeneralInfo);
  h.showPage(page::kVolumeInput);
  EXPECT_FALSE(f.VolumeFreeze.checked());
  EXPECT_FALSE(f.PitchFreeze.checked());
}

TEST_F(LiveViewMenus, SavePictureWritesThePictureOfTheClick) {
  sweepAt(1000);
  const std::string expected = encodePng(256, 256, f.PaintBox1.canvas()->pixels());
  h.ui.nextPath = (dir / "sweep.png").string();
  f.VolumeSavePicture.userClick();
  EXPECT_EQ(h.ui.dialogsRun.back(), "SavePictureDialog");
  EXPECT_EQ(fileBytes(dir / "sweep.png"), expected);
  EXPECT_TRUE(h.ui.messages.empty());

  h.ui.nextPath = (dir / "pitch.png").string();
  f.PitchSavePicture.userClick();
  EXPECT_EQ(fileBytes(dir / "pitch.png"), encodePng(254, 256, f.Panel10.canvas()->pixels()));
}

TEST_F(LiveViewMenus, ACancelledOrFailedSaveLeavesNoFile) {
  putFile(dir / "kept.png", "old");
  h.ui.nextPath.reset();
  f.VolumeSavePicture.userClick();
  EXPECT_EQ(fileBytes(dir / "kept.png"), "old");
  EXPECT_TRUE(h.ui.messages.empty());

  h.ui.nextPath = (dir / "no such folder" / "x.png").string();
  f.VolumeSavePicture.userClick();
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages.front().text, "File not saved");
  EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));
}

}  // namespace
}  // namespace quelin
