/*
 * Tests the Misc page's raw console: three rows of edits each send one frame built from an id and
 * four 16-bit data fields, and replies placed in the session mailbox are listed in Memo1 in
 * decimal or hex. The fixture hands the link a RecordingPort marked as serial, so sent frames are
 * captured and a send's outcome can be forced. The helper reply fills the mailbox as a received
 * frame would and raises frameReady, after which showConsoleFrame lists it. A last test checks
 * consoleLine's formatting on its own.
 */
#include <gtest/gtest.h>

#include "form/tform1.h"
#include "link/console_line.h"
#include "link/port_manager.h"
#include "protocol/frame.h"
#include "support/fakes.h"

namespace quelin {
namespace {

// The Misc page's console with a port that records what it is given.
class RawConsole : public ::testing::Test {
 protected:
  RawConsole() {
    form = std::make_unique<TForm1>(state, Platform{clock, settings, ui, runner}, ports);
    // The port is attached directly, without the PortManager opening it.
    state.link.setPort(&port);
    state.link.portKind.store(PortKind::Serial);
  }

  // Fills the first row's ID and Data1..Data4 edits from the front; edits past the given texts
  // keep their text.
  void setRow1(const std::vector<std::string>& texts) {
    Control* edits[] = {&form->Edit1, &form->Edit2, &form->Edit3, &form->Edit4, &form->Edit5};
    for (std::size_t i = 0; i < texts.size(); ++i) {
      edits[i]->setText(texts[i]);
    }
  }
  void reply(std::uint8_t idByte, std::int32_t word1, std::int32_t word2) {
    // Round-trips through the frame codec, with bit 0 of the id carried in word1's low bit, so
    // reply(0x03, 0, 0) lists id 0x02 with Data1 0x0001.
    const auto frame = decodeFrame(encodeFrame(idByte, word1 | (idByte & 1), word2));
    state.mailbox.frameId.store(frame->id);
    state.mailbox.frameData1.store(frame->word1 & 0xFFFF);
    // Shifting as unsigned gives the high 16 bits of a negative word without sign extension.
    state.mailbox.frameData2.store(static_cast<std::int32_t>(static_cast<std::uint32_t>(frame->word1) >> 16));
    state.mailbox.frameData3.store(frame->word2 & 0xFFFF);
    state.mailbox.frameData4.store(static_cast<std::int32_t>(static_cast<std::uint32_t>(frame->word2) >> 16));
    state.mailbox.frameReady.store(1);
  }

  SessionState state;
  testing::ManualClock clock;
  testing::MemorySettings settings;
  testing::RecordingUi ui;
  testing::InlineRunner runner;
  PortManager ports;
  testing::RecordingPort port;
  std::unique_ptr<TForm1> form;
};

TEST_F(RawConsole, Row1WithItsDefaultsSendsTheHandshake) {
  form->Button1.userClick();
  ASSERT_EQ(port.sent.size(), 1u);
  // The default first row yields this 13-byte frame, which starts with 0xF0 and ends with 0xF7
  // like a MIDI system-exclusive message.
  EXPECT_EQ(port.sent[0], (FrameBytes{0xF0, 0x00, 0x00, 0x00, 0x5E, 0x01, 0x70, 0x0D, 0x20, 0x53, 0x00, 0x33, 0xF7}));
  EXPECT_EQ(state.processState.load(), 0) << "the console leaves the session's state alone";
}

TEST_F(RawConsole, EachRowSendsItsOwnEdits) {
  form->Button2.userClick();
  form->Button3.userClick();
  ASSERT_EQ(port.sent.size(), 2u);
  EXPECT_EQ(port.sent[0], encodeFrame(0, 1, 1));
  EXPECT_EQ(port.sent[1], encodeFrame(0, 98, 18));
}

TEST_F(RawConsole, FieldsBecomeTheFrame) {
  struct Case {
    std::vector<std::string> row;  // ID, Data1 .. Data4
    std::uint8_t idByte;
    std::uint32_t word1;
    std::uint32_t word2;
  };
  // The id keeps its low 7 bits and takes bit 0 from word1: 200 (0xC8) gives 0x48, and " -2 "
  // gives 0x7E plus bit 0 of the odd Data1 7, so 0x7F. Data1 and Data3 fill the low halves of the
  // words, Data2 and Data4 the high halves, each cut to 16 bits, so 65537 gives 1 and -1 gives
  // 0xFFFF. Surrounding spaces and a plus sign are accepted.
  const Case cases[] = {
      {{"1", "0", "0", "0", "0"}, 0x00, 0, 0},  // the id's bit 0 is word1's
      {{"200", "0", "0", "0", "0"}, 0x48, 0, 0},
      {{"0", "65537", "0", "0", "0"}, 0x01, 1, 0},
      {{"0", "0", "-1", "0", "0"}, 0x00, 0xFFFF0000u, 0},
      {{" -2 ", "+7", "0", "-1", "-1"}, 0x7F, 7, 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    port.sent.clear();
    setRow1(c.row);
    form->Button1.userClick();
    ASSERT_EQ(port.sent.size(), 1u);
    const auto frame = decodeFrame(port.sent[0]);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(idByteOf(*frame), c.idByte) << c.row[0];
    EXPECT_EQ(static_cast<std::uint32_t>(frame->word1), c.word1) << c.row[1];
    EXPECT_EQ(static_cast<std::uint32_t>(frame->word2), c.word2) << c.row[3];
  }
}

TEST_F(RawConsole, ATextThatIsNoIntegerSendsNothing) {
  setRow1({"x1", "0", "1.5", "0", ""});
  form->Button1.userClick();
  EXPECT_TRUE(port.sent.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  // The empty Data4 is rejected before the bad ID and Data2.
  EXPECT_EQ(ui.messages[0].text, "'' is not a valid integer value") << "Data4 is converted first";
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);

  ui.messages.clear();
  // 99999999999 is beyond a 32-bit integer, so it is rejected in the same way.
  setRow1({"0", "0", "0", "0", "99999999999"});
  form->Button1.userClick();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "'99999999999' is not a valid integer value");
  EXPECT_TRUE(port.sent.empty());
}

TEST_F(RawConsole, ALostLineShowsInTheStatusTexts) {
  form->Panel26.setCaption(" Port: /dev/ttyUSB0");
  form->Button1.userClick();
  EXPECT_EQ(form->Panel26.caption(), " Port: /dev/ttyUSB0") << "the line took the frame";

  // A timed-out send shows the port as lost in red, but leaves the port kind set.
  port.outcome = SendOutcome::TimedOut;
  form->Button1.userClick();
  EXPECT_EQ(form->Panel26.caption(), " Port: None");
  EXPECT_EQ(form->Edit31.text(), " None");
  EXPECT_EQ(form->Panel24.caption(), " Disconnected!");
  EXPECT_EQ(form->Panel24.color(), (Color{255, 144, 144}));
  EXPECT_EQ(state.link.portKind.load(), PortKind::Serial) << "the port itself stays open";
}

TEST_F(RawConsole, NoPortOpenChangesTheTextsOnlyIfTheLastWriteTimedOut) {
  // With no port nothing is sent, and the disconnected text is marked with "!" only after a
  // timed-out write.
  state.link.portKind.store(PortKind::None);
  state.link.writeTimedOut.store(0);
  form->Button1.userClick();
  EXPECT_TRUE(port.sent.empty());
  EXPECT_EQ(form->Panel24.caption(), "Disconnected");
  state.link.writeTimedOut.store(1);
  form->Button1.userClick();
  EXPECT_EQ(form->Panel24.caption(), " Disconnected!");
}

TEST_F(RawConsole, ListsOneReplyPerTickInDecimalOrHex) {
  // 0xFF21 lists as 65313 in decimal, and 333 lists as 0x014D in hex.
  reply(0x00, 111 << 16, (333 << 16) | 0xFF21);
  form->showConsoleFrame();
  EXPECT_EQ(state.mailbox.frameReady.load(), 0);
  // frameReady was cleared by the first call, so this call adds no line.
  form->showConsoleFrame();  // nothing new: nothing listed
  form->CheckBox1.setChecked(true);
  reply(0x00, 111 << 16, (333 << 16) | 0xFF21);
  form->showConsoleFrame();
  reply(0x03, 0, 0);  // id 0x02 with an odd word1
  form->showConsoleFrame();
  // A 0x16 frame is listed like any other reply.
  reply(0x16, 0, 0);  // a chunk end is listed like a reply
  form->showConsoleFrame();
  EXPECT_EQ(form->Memo1.lines(),
            (std::vector<std::string>{"Wait...", "0 0 111 65313 333", "0x00 0x0000 0x006F 0xFF21 0x014D",
                                      "0x02 0x0001 0x0000 0x0000 0x0000", "0x16 0x0000 0x0000 0x0000 0x0000"}));
}

TEST_F(RawConsole, KeepsTheLatest14Lines) {
  // "Wait..." plus fifteen replies make sixteen lines; keeping fourteen drops "Wait..." and the
  // first reply.
  for (int i = 1; i <= 15; ++i) {
    reply(0x00, i, 0);
    form->showConsoleFrame();
  }
  ASSERT_EQ(form->Memo1.lines().size(), 14u);
  EXPECT_EQ(form->Memo1.lines().front(), "0 2 0 0 0") << "the first listed line is the second reply";
  EXPECT_EQ(form->Memo1.lines().back(), "0 15 0 0 0");
}

TEST_F(RawConsole, TheTimerListsFramesOnTheMiscPage) {
  // Index 5 is the Misc page; there the timer lists the frame and sends no handshake.
  form->PageControl1.userSelectItem(5);
  port.sent.clear();
  reply(0x00, 42, 0);
  form->tick();
  EXPECT_EQ(form->Memo1.lines().back(), "0 42 0 0 0");
  EXPECT_TRUE(port.sent.empty()) << "no handshake on the Misc page";
}

// The id is formatted as two hex digits and each data field as four.
TEST(ConsoleLine, Formats) {
  const std::int32_t data[4] = {0, 111, 0xFF21, 333};
  EXPECT_EQ(consoleLine(0, data, false), "0 0 111 65313 333");
  EXPECT_EQ(consoleLine(0, data, true), "0x00 0x0000 0x006F 0xFF21 0x014D");
  const std::int32_t top[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  EXPECT_EQ(consoleLine(0x7E, top, true), "0x7E 0xFFFF 0xFFFF 0xFFFF 0xFFFF");
  EXPECT_EQ(consoleLine(0x7E, top, false), "126 65535 65535 65535 65535");
}

}  // namespace
}  // namespace quelin
