/*
 * Tests for the polling ring that the Voice Manager page runs once its voice has been read: it
 * asks in turn for status, the chosen row's value and the levels, and shows the answers in the
 * list, the status strip and the mute box. The helpers levelsText and isMuted are checked on their
 * own against worked pitch words. Later tests make the instrument change voice, push the chosen
 * row out of range or stop answering. They check how the page starts over or blanks itself, and
 * that a message appears only when a transfer was running.
 */
#include "form/pages/voice_status.h"
#include "voice_manager_fixture.h"

namespace quelin {
namespace {

using testing::VoiceManagerTest;

using VoicePoll = VoiceManagerTest;

// Row 3 lies at address 40, so the value poll reads words from 40 with a zero second argument.
// From the summary state the frames run value, levels, status, then value again.
TEST_F(VoicePoll, RingAsksForStatusChosenValueAndLevelsInTurn) {
  openPage();
  form().ListBox1.userSelectItem(3);  // TableN, at byte 40
  ASSERT_TRUE(untilState(voicesPollSummary));
  const std::size_t start = mark();
  ticks(6);
  const std::vector<Frame> sent = sentFrom(start);
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0], cmd::cmdReadVoiceWords(40, 0));
  EXPECT_EQ(sent[1], cmd::cmdReadLevels());
  EXPECT_EQ(sent[2], cmd::cmdReadStatus());
  EXPECT_EQ(sent[3], cmd::cmdReadVoiceWords(40, 0));
  EXPECT_EQ(form().Edit28.text(), "LoopTag=3");
}

TEST_F(VoicePoll, LevelsShowVolumeNoteAndOctave) {
  struct Case {
    std::uint16_t volume;
    std::uint16_t pitchWord;
    const char* text;
    bool muted;
  };
  // Volume is a share of 4095 with the percent truncated: 2048 gives 50% and 4094 gives 99%. The
  // pitch word's low fifteen bits are semitones times 256, so 15360 is 60.00 and C5 (octave 60 /
  // 12). Bit 15 is the mute flag and is stripped before the pitch is shown: 69 * 256 + 0x8000
  // reads 69.00, A5, muted. For the note name, 0.50 rounds up to C#.
  const Case cases[] = {
      {2048, 15360, " Volume= 50%    Pitch= 60.00  (\"C5\")", false},
      {0, 0, " Volume= 0%    Pitch= 0.00  (\"C0\")", false},
      {4095, 0x8000, " Volume= 100%    Pitch= 0.00  (\"C0\")", true},
      {4094, 127, " Volume= 99%    Pitch= 0.50  (\"C0\")", false},  // rounds to the nearest semitone
      {1, 128, " Volume= 0%    Pitch= 0.50  (\"C#0\")", false},
      {100, 69 * 256 + 0x8000, " Volume= 2%    Pitch= 69.00  (\"A5\")", true},
      {100, 0x7FFF, " Volume= 2%    Pitch= 128.00  (\"G#10\")", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(levelsText(c.volume, c.pitchWord), c.text);
    EXPECT_EQ(isMuted(c.pitchWord), c.muted) << c.text;
  }
}

// Once voicesPollLevels is reached, one more tick brings the levels answer to Panel27 and shows
// the mute box, checked.
TEST_F(VoicePoll, LevelsReachTheStatusStripAndMuteTheBox) {
  instrument().pitch = 15360;
  instrument().outputVolume = 2048;
  instrument().mute = true;
  openPage();
  ASSERT_TRUE(untilState(voicesPollLevels));
  tick();
  EXPECT_EQ(form().Panel27.caption(), " Volume= 50%    Pitch= 60.00  (\"C5\")");
  EXPECT_TRUE(form().CheckBox2.visible());
  EXPECT_TRUE(form().CheckBox2.checked());
  instrument().mute = false;
  // Three ticks are one turn of the ring, so the next levels answer clears the box.
  ticks(3);
  EXPECT_FALSE(form().CheckBox2.checked());
}

// The chosen row's polled value is written into its list line and kept in lastPolledValue. Row 0,
// the name, is polled like the other rows but its text stays as read.
TEST_F(VoicePoll, ChosenRowFollowsTheInstrumentsValue) {
  openPage();
  form().ListBox1.userSelectItem(2);  // DFactor
  instrument().editedVoice.setParameter(1, 77);
  ASSERT_TRUE(tickUntil([&] { return form().ListBox1.items()[2] == "DFactor\t= 77"; }, 10));
  EXPECT_EQ(form().ListBox1.itemIndex(), 2);
  EXPECT_EQ(page().lastPolledValue, 77);
  // The name row is polled but never rewritten.
  form().ListBox1.userSelectItem(0);
  instrument().editedVoice.setName("Other");
  ticks(6);
  EXPECT_EQ(form().ListBox1.items()[0], "Classic Theremin");
}

// A status report that names a different voice sends the page back to the ping and
// voicesAwaitEcho. The page then reads the new voice, moves the radio check to it and resets the
// chosen row to 0.
TEST_F(VoicePoll, AVoiceChangeAtTheInstrumentReadsTheNewVoice) {
  openPage();
  form().ListBox1.userSelectItem(2);
  ASSERT_TRUE(untilState(voicesPollLevels));
  instrument().selectVoice(3);
  const std::size_t start = mark();
  ticks(2);  // levels, then the status that reports voice 3
  EXPECT_EQ(processState(), voicesAwaitEcho);
  EXPECT_EQ(sentFrom(start).back(), cmd::cmdPing());
  ASSERT_TRUE(untilPolling(40));
  EXPECT_EQ(form().ListBox1.items()[0], "Cello");
  EXPECT_TRUE(form().RadioButton4.checked());
  EXPECT_FALSE(form().RadioButton1.checked());
  EXPECT_EQ(currentVoice(form()), 3);
  EXPECT_EQ(selectedRow(form()), 0);  // starting over forgets the chosen row
}

TEST_F(VoicePoll, AChosenRowBeyondTheListFallsBackToTheFirstLine) {
  openPage();
  form().Panel21.show();
  form().Edit32.show();
  setSelectedRow(form(), 20);  // the list holds 14 rows
  ASSERT_TRUE(untilState(voicesPollValue));
  EXPECT_EQ(selectedRow(form()), 0);
  EXPECT_EQ(form().ListBox1.itemIndex(), 0);
  EXPECT_FALSE(form().Panel21.visible());
  EXPECT_FALSE(form().Edit32.visible());
}

// After 31 unanswered ticks the page shows itself disconnected. The list becomes a placeholder
// line, the radio buttons are cleared, the levels and mute box are hidden, the table sheet is
// disabled and the window is 569 wide. No message is shown because no transfer was running.
TEST_F(VoicePoll, SilenceBlanksThePage) {
  openPage();
  form().TabControl1.show();
  h.port.answering = false;
  ticks(31);
  EXPECT_EQ(form().ListBox1.items(), std::vector<std::string>{"        - - -"});
  EXPECT_FALSE(form().RadioButton1.checked());
  EXPECT_FALSE(form().RadioButton28.checked());
  EXPECT_EQ(form().Panel27.caption(), "");
  EXPECT_FALSE(form().CheckBox2.visible());
  EXPECT_FALSE(form().TabSheet5.enabled());
  EXPECT_EQ(form().Panel24.caption(), " Disconnected!");
  EXPECT_EQ(form().Form1.width(), 569);
  EXPECT_TRUE(h.ui.messages.empty());
}

// Silence while a transfer state is set and ProgressBar2 shows gives one error message. The bar is
// hidden, Timer1 stays enabled and the page returns to voicesAwaitEcho.
TEST_F(VoicePoll, SilenceDuringATransferAbortsItWithAMessage) {
  openPage();
  form().ProgressBar2.show();
  h.state.processState.store(configReadChunk);
  h.port.answering = false;
  ticks(31);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, "Data transfer error. \nProcess aborted. ");
  EXPECT_EQ(h.ui.messages[0].caption, "");
  EXPECT_EQ(h.ui.messages[0].icon, MessageIcon::Error);
  EXPECT_FALSE(form().ProgressBar2.visible());
  EXPECT_TRUE(form().Timer1.enabled());
  EXPECT_EQ(processState(), voicesAwaitEcho);
  // Once the instrument answers again the page reads its voice anew.
  h.port.answering = true;
  ASSERT_TRUE(untilPolling(40));
  // Recovery does not repeat the message.
  EXPECT_EQ(h.ui.messages.size(), 1u);
}

}  // namespace
}  // namespace quelin
