/*
 * Checks the control model behind the main window: values set from code leave onChange silent,
 * while user actions (userSetPosition, userStep, userSelectItem, userClick) run it. An up-down
 * pushes its position into its coupled edit, which runs the edit's handler even when the position
 * was set from code. Radio buttons clear only siblings of the same parent, and a fresh
 * MainWindowControls carries its design values.
 */
#include <gtest/gtest.h>

#include "form/main_window_controls.h"

namespace quelin {
namespace {

TEST(ControlModel, CodeAndUserChangesRunTheHandlersTheOriginalControlsRun) {
  MainWindowControls w;
  int trackBarChanges = 0;
  int editChanges = 0;
  int comboChanges = 0;
  w.TrackBar1.setRange(0, 100);
  w.TrackBar1.onChange = [&](Control&) { ++trackBarChanges; };
  w.Edit16.onChange = [&](Control&) { ++editChanges; };
  w.ComboBox5.onChange = [&](Control&) { ++comboChanges; };
  // The items are set after the handler is attached; the count still being 0 further down shows
  // that filling the list from code fires nothing.
  w.ComboBox5.setItems({"a", "b"});

  w.TrackBar1.setPosition(40);  // from code: no handler
  EXPECT_EQ(trackBarChanges, 0);
  w.TrackBar1.userSetPosition(41);
  EXPECT_EQ(trackBarChanges, 1);

  w.UpDown1.setPosition(12);  // from code: the coupled edit changes and runs its handler
  EXPECT_EQ(w.Edit16.text(), "12");
  EXPECT_EQ(editChanges, 1);
  // From 12 a step of 10 would reach 22; the position stops at 15 instead of wrapping, and the
  // edit follows it.
  w.UpDown1.userStep(+10);  // no wrap past the maximum
  EXPECT_EQ(w.UpDown1.position(), 15);
  EXPECT_EQ(w.Edit16.text(), "15");

  // Text and index set from code leave the count at 0; only the user's pick of item 0 counts, and
  // it also rewrites the text from "none" to that item's "a".
  w.ComboBox5.setText("none");
  w.ComboBox5.setItemIndex(1);
  EXPECT_EQ(comboChanges, 0);
  w.ComboBox5.userSelectItem(0);
  EXPECT_EQ(comboChanges, 1);
  EXPECT_EQ(w.ComboBox5.text(), "a");
}

TEST(ControlModel, RadioButtonsOfOneParentExcludeEachOther) {
  MainWindowControls w;
  EXPECT_TRUE(w.RadioButton17.checked());
  w.RadioButton19.userClick();
  EXPECT_TRUE(w.RadioButton19.checked());
  EXPECT_FALSE(w.RadioButton17.checked());
  // RadioButton22 has another parent, so its design-time check survives the click on
  // RadioButton19.
  EXPECT_TRUE(w.RadioButton22.checked());  // the other group is untouched
}

TEST(ControlModel, DesignDefaults) {
  MainWindowControls w;
  const char* captions[] = {" General Info", " Volume Input ",  " Pitch Input ",
                            "Outputs",       " Voice Manager ", " Misc... "};
  Control* sheets[] = {&w.TabSheet1, &w.TabSheet2, &w.TabSheet3, &w.TabSheet4, &w.TabSheet5, &w.TabSheet6};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(sheets[i]->caption(), captions[i]);
  }
  // The page control opens on index 4, the fifth sheet, whose caption is " Voice Manager ".
  EXPECT_EQ(w.PageControl1.itemIndex(), 4);
  EXPECT_EQ(w.Panel7.caption(), "  - - -");
  EXPECT_EQ(w.Memo1.lines(), std::vector<std::string>{"Wait..."});
  EXPECT_EQ(w.Edit3.text(), "111");
  EXPECT_EQ(w.Edit12.text(), "98");
  EXPECT_EQ(w.Panel10.canvas()->width(), 254);
  EXPECT_EQ(w.Panel10.canvas()->height(), 256);
  EXPECT_EQ(w.PaintBox1.canvas()->width(), 256);
  EXPECT_EQ(w.Image4.canvas()->width(), 128);
  EXPECT_FALSE(w.TabControl1.visible());
  EXPECT_EQ(w.TabControl1.items().size(), 12u);
  // find looks a control up by its name and returns the member's own address.
  EXPECT_EQ(w.find("Edit33"), &w.Edit33);
  EXPECT_EQ(w.UpDown1.position(), 11);
  EXPECT_EQ(w.ComboBox3.items().size(), 5u);
}

}  // namespace
}  // namespace quelin
