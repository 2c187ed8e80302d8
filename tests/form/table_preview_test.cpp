#include "table_area_fixture.h"

namespace quelin {
namespace {

using TablePreviewTest = testing::TableAreaTest;

TEST_F(TablePreviewTest, TheVoiceReadEndsWithThePreviewDrawn) {
  // The fixture's page has read its voice: the preview of table 0 followed.
  EXPECT_EQ(instrument().lastSetMode.argument3, 0);
  EXPECT_EQ(instrument().lastSetMode.argument4, cmd::kPreviewChunk);
  const TableValues table = instrumentTable(0);
  EXPECT_EQ(page().tables.preview, outlineOf(table));
  EXPECT_EQ(shownPicture(), previewPicture(table));
  // Table 0 is one period of a sine. Its first column spans 0 .. 195, rows 63 .. 60: the line
  // runs from row 60 down to just above row 62, so the axis row stays silver. At a quarter of
  // the table the curve is flat at the top row: one dot.
  const Canvas& picture = *form().Image4.canvas();
  EXPECT_EQ(picture.pixel(0, 60), colors::kBlack.argb());
  EXPECT_EQ(picture.pixel(0, 61), colors::kBlack.argb());
  EXPECT_EQ(picture.pixel(0, 62), colors::kWhite.argb());
  EXPECT_EQ(picture.pixel(0, 63), tablecolors::kAxis.argb());
  EXPECT_EQ(picture.pixel(32, 0), colors::kBlack.argb());
  EXPECT_EQ(picture.pixel(64, 0), tablecolors::kAxis.argb());
  EXPECT_EQ(picture.pixel(100, 10), colors::kWhite.argb());
}

TEST_F(TablePreviewTest, ChoosingATabBlanksThePictureAndPreviewsThatTable) {
  form().Panel4.show();
  form().Label52.show();
  const int repaints = h.ui.repaints;
  const std::size_t start = mark();
  form().TabControl1.userSelectItem(7);

  EXPECT_FALSE(form().Panel4.visible());
  EXPECT_FALSE(form().Label52.visible());
  EXPECT_EQ(shownPicture(), std::vector<std::uint32_t>(128 * 128, tablecolors::kAwaitingPreview.argb()));
  EXPECT_GT(h.ui.repaints, repaints);
  EXPECT_EQ(sentFrom(start), std::vector<Frame>{cmd::cmdPing()});
  EXPECT_EQ(processState(), tablePreviewStart);

  ASSERT_TRUE(untilPolling(20));
  EXPECT_EQ(commandsFrom(start, cmd::kSetMode),
            std::vector<Frame>{cmd::cmdSetMode(cmd::kModeSendStored, 7, cmd::kPreviewChunk)});
  EXPECT_EQ(shownPicture(), previewPicture(instrumentTable(7)));
  EXPECT_NE(previewPicture(instrumentTable(7)), previewPicture(instrumentTable(0)));
}

TEST_F(TablePreviewTest, TheSameTabChosenAgainReadsItsPreviewAgain) {
  chooseTable(3);
  const std::uint32_t previews = instrument().lastSetMode.count;
  form().TabControl1Change(form().TabControl1);
  ASSERT_TRUE(untilPolling(20));
  EXPECT_EQ(instrument().lastSetMode.count, previews + 1);
  EXPECT_EQ(instrument().lastSetMode.argument3, 3);
  EXPECT_EQ(shownPicture(), previewPicture(instrumentTable(3)));
}

}  // namespace
}  // namespace quelin
