/*
 * Tests three small form behaviours: the identity pop-up copy, the service spinner's log and the
 * log toggle button.
 */
#include <gtest/gtest.h>

#include "support/form_harness.h"

namespace quelin {
namespace {

using testing::FormHarness;

// The copy menu uses whichever panel got the most recent right-click, not the first one.
TEST(IdentityCopy, CopyPutsTheLastClickedPanelsCaptionOnTheClipboard) {
  FormHarness h;
  h.form->Panel11.setCaption("QUELIN TM-1");
  h.form->Panel7.setCaption("1111-2222-3333");
  h.form->Panel11.userMouseDown(MouseButton::Right, 3, 4);
  h.form->Panel7.userMouseDown(MouseButton::Right, 3, 4);
  h.form->C1.userClick();
  EXPECT_EQ(h.ui.clipboard, "1111-2222-3333");
  EXPECT_EQ(h.form->Edit30.text(), "1111-2222-3333");
}

// Each spinner step writes its new value to the log, followed by "not" if the edit was untouched
// or "mod" if it was typed in.
TEST(ServiceControls, SpinnerLogsEachNewValueAndWhetherTheEditWasTyped) {
  FormHarness h;
  h.form->UpDown5.userStep(1);
  h.form->UpDown5.userStep(-3);
  EXPECT_EQ(h.form->Edit25.text(), "-2");
  EXPECT_EQ(h.form->Edit26.text(), "-2");
  h.form->Edit25.userSetText("77");  // typing is overruled by the spinner's position
  EXPECT_EQ(h.form->Edit25.text(), "-2");
  h.form->UpDown5.userStep(1);
  // After typing "77", the next step still starts from -2, giving -1, and that entry is marked
  // "mod".
  EXPECT_EQ(h.form->Memo5.items(), (std::vector<std::string>{"1 not", "-2 not", "-1 mod"}));
}

// The tag mirrors the caption: 1 while the button reads LogOFF, 0 while it reads LogON.
TEST(ServiceControls, LogButtonTogglesItsCaptionAndTag) {
  FormHarness h;
  h.form->Button13.userClick();
  EXPECT_EQ(h.form->Button13.caption(), "LogOFF");
  EXPECT_EQ(h.form->Button13.tag(), 1);
  h.form->Button13.userClick();
  EXPECT_EQ(h.form->Button13.caption(), "LogON");
  EXPECT_EQ(h.form->Button13.tag(), 0);
}

}  // namespace
}  // namespace quelin
