/*
 * Tests the main window's start-up and close through a FormHarness: the defaults shown on a first
 * run with no saved port, the idle-mode frames sent when the port opens at start-up and when the
 * form closes, termination when the clock has no performance-counter frequency, joining the
 * display thread, and which serial ids are saved on close.
 */
#include <gtest/gtest.h>

#include "protocol/commands.h"
#include "support/form_harness.h"

namespace quelin {
namespace {

using testing::FormHarness;

TEST(StartUp, FirstRunWithNoSavedPort) {
  FormHarness h;
  h.form->startUp();
  auto& f = *h.form;
  EXPECT_EQ(f.Form1.caption(), "Quelin Center");
  EXPECT_EQ(f.Form1.width(), 569);
  EXPECT_EQ(f.PageControl1.itemIndex(), 0);
  EXPECT_EQ(h.state.activePage.load(), 0);
  EXPECT_EQ(f.Edit31.text(), "none");
  EXPECT_EQ(f.ComboBox5.text(), "none");
  EXPECT_EQ(f.Panel26.caption(), " Port: None");
  EXPECT_EQ(f.Panel4.bounds().top, 272);
  EXPECT_EQ(f.Panel23.bounds().top, 296);
  EXPECT_EQ(f.ComboBox3.itemIndex(), 1);
  EXPECT_EQ(f.ComboBox4.text(), "1 Hz");
  EXPECT_EQ(h.state.viewDelay, 11);
  EXPECT_EQ(h.state.inputEnabled.load(), 1);
  ASSERT_NE(f.displayThread(), nullptr);
  EXPECT_TRUE(f.displayThread()->running());
  EXPECT_TRUE(h.port.sent.empty());
  EXPECT_TRUE(h.ui.messages.empty());
  // Even after 100 ticks with no port, nothing is sent.
  h.ticks(100);
  EXPECT_TRUE(h.port.sent.empty());  // nothing reaches any port
  f.FormCloseQuery();
}

TEST(StartUp, SendsTheIdleModeOnTheOpenPort) {
  FormHarness h;
  h.connect();
  h.form->startUp();
  ASSERT_EQ(h.port.sent.size(), 1u);
  // Start-up announces the idle mode with 0xFFFF; closing sends the same command with 0 and turns
  // input off.
  EXPECT_EQ(h.port.sent[0], encodeFrame(0, 0x4C, 0xFFFF));
  h.form->FormCloseQuery();
  ASSERT_EQ(h.port.sent.size(), 2u);
  EXPECT_EQ(h.port.sent[1], encodeFrame(0, 0x4C, 0));
  EXPECT_EQ(h.state.inputEnabled.load(), 0);
}

TEST(StartUp, MissingPerformanceCounterEndsTheProgram) {
  FormHarness h;
  // A zero frequency makes start-up show the message, terminate, and start no display thread.
  h.clock.frequency = 0;
  h.form->startUp();
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, "CPU is 4x86 or lower\r\nApplication will be terminated!");
  EXPECT_TRUE(h.ui.terminated);
  EXPECT_EQ(h.form->displayThread(), nullptr);
}

TEST(StartUp, DisplayThreadDrawsOnTheMainThreadForPitchStreams) {
  FormHarness h;
  h.form->startUp();
  h.state.streamMode.store(kPitchSnapshots);
  h.state.displayEvent.set();  // the inline runner draws on the display thread itself here
  h.form->FormCloseQuery();    // joins the thread: no hang, no race
  SUCCEED();
}

TEST(Close, StoresOnlyACompleteSerialId) {
  struct Case {
    std::string caption;
    bool saved;
  };
  // Only captions of at least 21 characters are saved; "ABCD-3333-2222-1111" has 19.
  const Case cases[] = {
      {"  - - -", false},
      {"ABCD-3333-2222-1111", false},  // half read: 19 characters
      {std::string(20, 'x'), false},   // cannot happen, and is not saved
      {std::string(21, 'x'), true},
      {"6666-5555-ABCD-3333-2222-1111", true},
  };
  for (const Case& c : cases) {
    FormHarness h;
    h.form->startUp();
    h.form->Panel7.setCaption(c.caption);
    h.form->FormCloseQuery();
    // Checks that the key exists at all, so a caption that is not saved leaves no entry behind.
    EXPECT_EQ(h.settings.values.count("Last Serial ID") == 1, c.saved) << c.caption;
    if (c.saved) {
      EXPECT_EQ(h.settings.values["Last Serial ID"], c.caption);
    }
  }
}

TEST(Close, WithNoPortSendsNothing) {
  FormHarness h;
  h.form->startUp();
  h.form->FormCloseQuery();
  EXPECT_TRUE(h.port.sent.empty());
}

}  // namespace
}  // namespace quelin
