/*
 * Tests for the Voice Manager page's first read of the current voice. After the handshake the page
 * reads a summary, then the name, then the parameters that the algorithm's descriptor table lists,
 * and fills ListBox1 with the name followed by one row per parameter. It records each row's
 * address and range on the page, then starts a preview and the poll ring. The cases vary the table
 * count, the name, the algorithm and the echo to check clamping, name reading, row choice, the
 * spacer row and the fallback to pinging.
 */
#include "voice_manager_fixture.h"

namespace quelin {
namespace {

using testing::VoiceManagerTest;

using VoiceRead = VoiceManagerTest;

// Attack level 2 on the instrument must come back as the chosen attack button, RadioButton29.
TEST_F(VoiceRead, ReadsTheCurrentVoiceIntoTheListThenPreviewsAndPolls) {
  instrument().attackLevel = 2;
  showVoicePage();
  const std::size_t start = mark();
  ASSERT_TRUE(untilPolling());

  // Voice 0 of the emulator: "Classic Theremin", algorithm 1 (13 named parameters).
  const std::vector<std::string>& rows = form().ListBox1.items();
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows[0], "Classic Theremin");
  EXPECT_EQ(rows[1], "AlgN\t= 1");
  EXPECT_EQ(rows[2], "DFactor\t= 128");
  EXPECT_EQ(rows[7], "N1  Yo\t= -2000");
  EXPECT_EQ(rows[13], "Mod   +F/256\t= 0");
  // rowCount counts only the parameter rows, so the list holds one line more, for the name.
  EXPECT_EQ(page().rowCount, 13);
  EXPECT_EQ(page().rowAddress[3], 40);  // TableN, parameter 2
  EXPECT_EQ(page().rowMin[3], -1);
  EXPECT_EQ(page().rowMax[3], 41);  // 42 tables
  EXPECT_EQ(page().lastVoice, 0);

  EXPECT_EQ(currentVoice(form()), 0);
  EXPECT_EQ(currentAttack(form()), 2);
  EXPECT_TRUE(form().RadioButton1.checked());
  EXPECT_TRUE(form().RadioButton29.checked());
  EXPECT_EQ(form().Edit26.text(), "Таблиц=42");
  EXPECT_EQ(form().TabControl1.items().size(), 42u);
  EXPECT_EQ(form().Panel24.caption(), " Connected");
  EXPECT_TRUE(form().TabSheet5.enabled());
  EXPECT_EQ(form().ListBox1.itemIndex(), 0);

  // Sixteen characters take two name replies; the third brings the zero byte. Then twelve
  // parameter pairs.
  const std::vector<Frame> reads = commandsFrom(start, cmd::kReadVoiceWords);
  // Each read asks for two words four bytes apart. Parameter pairs start at 32 and follow every
  // eight bytes, so the twelfth pair is at 32 + 11 * 8 = 120.
  ASSERT_EQ(reads.size(), 3u + 12u);
  EXPECT_EQ(reads[0], cmd::cmdReadVoiceWords(0, 4));
  EXPECT_EQ(reads[2], cmd::cmdReadVoiceWords(16, 20));
  EXPECT_EQ(reads[3], cmd::cmdReadVoiceWords(32, 36));
  EXPECT_EQ(reads[14], cmd::cmdReadVoiceWords(120, 124));
  // The preview starts with a set-mode frame, which the emulator records: send-stored mode,
  // starting at 0, in preview-sized chunks.
  EXPECT_EQ(instrument().lastSetMode.mode, cmd::kModeSendStored);
  EXPECT_EQ(instrument().lastSetMode.argument3, 0);
  EXPECT_EQ(instrument().lastSetMode.argument4, cmd::kPreviewChunk);
}

// The reported table count is clamped to 1..42 for the tabs, while Edit26 shows the raw number.
// The chosen tab is kept when it still exists and otherwise moves to the last one, so tab 5 with 4
// tabs becomes 3.
TEST_F(VoiceRead, TableCountIsHeldToOneToFortyTwoAndTheChosenTabKept) {
  struct Case {
    std::uint16_t reported;
    int chosenBefore;
    std::size_t tabs;
    int chosenAfter;
    const char* service;
  };
  const Case cases[] = {
      {0, 5, 1, 0, "Таблиц=0"},
      {100, 5, 42, 5, "Таблиц=100"},
      {8, 5, 8, 5, "Таблиц=8"},
      {4, 5, 4, 3, "Таблиц=4"},
  };
  for (const Case& c : cases) {
    // Each case reloads the page with its own count and a seven-tab list, so no case depends on
    // the one before.
    instrument().tableCount = c.reported;
    form().TabControl1.setItems({"0", "1", "2", "3", "4", "5", "6"});
    form().TabControl1.setItemIndex(c.chosenBefore);
    showVoicePage();
    ASSERT_TRUE(untilState(voicesName)) << c.reported;  // the summary has been read
    EXPECT_EQ(form().Edit26.text(), c.service);
    ASSERT_EQ(form().TabControl1.items().size(), c.tabs) << c.reported;
    EXPECT_EQ(form().TabControl1.items().back(), std::to_string(c.tabs - 1));
    EXPECT_EQ(form().TabControl1.itemIndex(), c.chosenAfter) << c.reported;
  }
}

TEST_F(VoiceRead, NamesAreReadUpToTheirZeroByteOrThirtyTwoCharacters) {
  struct Case {
    std::string name;
    std::size_t nameReplies;
    std::string shown;
  };
  // A reply brings eight characters. "Lyra" ends within the first reply, and nine characters need
  // two. The 32-character name stops after four replies without any zero byte. Byte 7 is shown as
  // '*'.
  const Case cases[] = {
      {"Lyra", 1, "Lyra"},
      {"Wobble Bass, Slow Sweep, Vibrato", 4, "Wobble Bass, Slow Sweep, Vibrato"},
      {"Bell\x07Tone", 2, "Bell*Tone"},
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    instrument().editedVoice.setName(c.name);
    showVoicePage();
    const std::size_t start = mark();
    ASSERT_TRUE(untilPolling());
    std::size_t nameReads = 0;
    for (const Frame& read : commandsFrom(start, cmd::kReadVoiceWords)) {
      nameReads += read.data2() < kFirstParameterAddress && read.data4() != 0 ? 1 : 0;
    }
    EXPECT_EQ(nameReads, c.nameReplies) << c.shown;
    EXPECT_EQ(form().ListBox1.items().front(), c.shown);
  }
}

// The low byte of AlgN picks the descriptor table: 2 and 5 give sixteen rows, while 0, 7 and 255
// list AlgN alone. Row 1 shows the whole word, so 0x0107 reads 263.
TEST_F(VoiceRead, RowsFollowTheDescriptorTableTheAlgorithmPicks) {
  struct Case {
    std::int32_t algN;
    std::size_t parameterRows;
  };
  // A low byte of 7 (0x0107) or 0 lists AlgN alone; 2 lists sixteen rows.
  for (const Case& c : {Case{0x0107, 1}, Case{0, 1}, Case{255, 1}, Case{2, 16}, Case{5, 16}}) {
    instrument().editedVoice.setParameter(0, c.algN);
    showVoicePage();
    ASSERT_TRUE(untilPolling());
    EXPECT_EQ(page().rowCount, static_cast<std::int32_t>(c.parameterRows)) << c.algN;
    EXPECT_EQ(form().ListBox1.items().size(), c.parameterRows + 1) << c.algN;
    EXPECT_EQ(form().ListBox1.items()[1], "AlgN\t= " + std::to_string(c.algN));
  }
}

// In Choir's table, row 14 has empty text but keeps address 84 and range 1..1024. With one table,
// TableN0's maximum is 0, the count minus one.
TEST_F(VoiceRead, SpacerRowIsEmptyButKeepsItsAddressAndRange) {
  instrument().selectVoice(2);  // "Choir", algorithm 2
  instrument().tableCount = 1;
  openPage();
  const auto& rows = form().ListBox1.items();
  ASSERT_EQ(rows.size(), 17u);
  EXPECT_EQ(rows[14], "");
  EXPECT_EQ(page().rowAddress[14], 84);
  EXPECT_EQ(page().rowMin[14], 1);
  EXPECT_EQ(page().rowMax[14], 1024);
  EXPECT_EQ(rows[6], " P1\t= 64");
  EXPECT_EQ(page().rowMax[2], 0);  // TableN0 with one table
}

// The summary answer hides the notice panel and ProgressBar1, re-enables Button11 and the tab
// control, clears Label60 and sets the window to 561 plus the tab area plus 20.
TEST_F(VoiceRead, SummaryClosesTheNoticeAndGivesTheTransferControlsBack) {
  form().Panel23.show();
  form().ProgressBar1.show();
  form().ProgressBar2.show();
  form().Button11.setEnabled(false);
  form().TabControl1.setEnabled(false);
  form().TabControl1.show();
  form().Label60.setCaption("Loading...");
  showVoicePage();
  form().ProgressBar2.hide();  // no transfer runs: the silence on entering shows no message
  ASSERT_TRUE(untilState(voicesName));
  EXPECT_FALSE(form().Panel23.visible());
  EXPECT_FALSE(form().ProgressBar1.visible());
  EXPECT_TRUE(form().Button11.enabled());
  EXPECT_TRUE(form().TabControl1.enabled());
  EXPECT_EQ(form().Label60.caption(), "");
  EXPECT_EQ(form().Form1.width(), 561 + form().TabControl1.width() + 20);
}

// With limitedEcho the handshake never gets its normal echo. After 40 ticks the page is still in
// voicesAwaitEcho, and every frame other than set-mode is a ping.
TEST_F(VoiceRead, AnythingButTheNormalEchoIsAnsweredWithAPing) {
  instrument().limitedEcho = true;
  showVoicePage();
  ticks(40);
  EXPECT_EQ(processState(), voicesAwaitEcho);
  for (std::int32_t code : h.takeSentCodes()) {
    if (code != cmd::kSetMode) {
      EXPECT_EQ(code, cmd::kPing);
    }
  }
}

}  // namespace
}  // namespace quelin
