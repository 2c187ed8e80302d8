/*
 * Tests editing of the current voice on the voice manager page. Choosing a ListBox1 row shows the
 * value panel, whose slider takes the parameter's range and runs upside down: position = min + max
 * − value. Moving the slider, or confirming a typed value, sends one write-voice-word at byte 32 +
 * 4 × parameter, and changing the algorithm reloads the list. The name editor (Edit27) writes the
 * name as eight words and then reads it back. Enter and Escape are the usual key codes 13 and 27.
 */
#include "voice_manager_fixture.h"

namespace quelin {
namespace {

using testing::VoiceManagerTest;

constexpr int kEnter = 13;
constexpr int kEscape = 27;

class ParameterEditing : public VoiceManagerTest {
 protected:
  // Voice 0 ("Classic Theremin", algorithm 1): every parameter 0..12 has a row, row = param + 1.
  void SetUp() override {
    VoiceManagerTest::SetUp();
    // Setting parameter 8 to the top of its range before the page opens lets the typed-value cases
    // start from 16.
    instrument().editedVoice.setParameter(8, 16);  // "N1f  *K/4", range 1..16
    openPage();
  }
  void choose(int row) { form().ListBox1.userSelectItem(row); }
  std::vector<Frame> writesFrom(std::size_t start) const { return commandsFrom(start, cmd::kWriteVoiceWord); }
};

TEST_F(ParameterEditing, ChoosingARowPutsItsRangeOnTheSlider) {
  struct Case {
    int row;
    const char* name;
    std::int32_t min;
    std::int32_t max;
    std::int32_t value;
    int tickFrequency;
    std::optional<int> zeroMarkTop;
  };
  const Case cases[] = {
      {1, "AlgN", 0, 15, 1, 1, std::nullopt},       {3, "TableN", -1, 41, 0, 10, 169},
      {4, "Table Yo", -8192, 8191, 0, 4095, 110},   {9, "N1f  *K/4", 1, 16, 16, 1, std::nullopt},
      {7, "N1  Yo", -8192, 8191, -2000, 4095, 110},
  };
  for (const Case& c : cases) {
    choose(c.row);
    EXPECT_EQ(selectedRow(form()), c.row);
    // Edit26 shows the chosen row as "Tag=" followed by the row number.
    EXPECT_EQ(form().Edit26.text(), "Tag=" + std::to_string(c.row));
    EXPECT_TRUE(form().Panel21.visible()) << c.name;
    EXPECT_EQ(form().Label29.caption(), c.name);
    EXPECT_EQ(form().Label49.caption(), std::to_string(c.max));
    EXPECT_EQ(form().Label50.caption(), std::to_string(c.min));
    EXPECT_EQ(form().TrackBar1.min(), c.min) << c.name;
    EXPECT_EQ(form().TrackBar1.max(), c.max) << c.name;
    EXPECT_EQ(form().TrackBar1.tickFrequency(), c.tickFrequency) << c.name;
    // For example, "Table Yo" at 0 sits at −8192 + 8191 − 0 = −1, and "N1  Yo" at −2000 sits at
    // 1999.
    EXPECT_EQ(form().TrackBar1.position(), c.min + c.max - c.value) << c.name;
    EXPECT_EQ(lastSliderPosition(form()), form().TrackBar1.position());
    EXPECT_EQ(form().Panel28.caption(), std::to_string(c.value));
    EXPECT_EQ(form().Edit32.text(), std::to_string(c.value));
    // The value editor follows the row: row 4, for example, puts its top at 4 × 13 + 18 = 70.
    EXPECT_EQ(form().Edit32.bounds().top, c.row * 13 + 18);
    // In these cases only the ranges that go below zero show the zero mark.
    EXPECT_EQ(form().Label46.visible(), c.zeroMarkTop.has_value()) << c.name;
    if (c.zeroMarkTop) {
      EXPECT_EQ(form().Label46.bounds().top, *c.zeroMarkTop) << c.name;
    }
  }
  EXPECT_TRUE(commandsFrom(0, cmd::kWriteVoiceWord).empty());  // choosing sends nothing
}

TEST_F(ParameterEditing, NameRowAndSpacerRowsHideTheValuePanel) {
  choose(3);
  ASSERT_TRUE(form().Panel21.visible());
  choose(0);
  EXPECT_FALSE(form().Panel21.visible());
  EXPECT_EQ(selectedRow(form()), 0);

  instrument().selectVoice(2);  // "Choir": row 14 is a spacer
  ASSERT_TRUE(tickUntil([&] { return polling() && form().ListBox1.items()[0] == "Choir"; }, 60));
  choose(5);
  // The editor is shown by hand so the test can see the spacer row hide it.
  form().Edit32.show();
  choose(14);
  EXPECT_FALSE(form().Panel21.visible());
  EXPECT_FALSE(form().Edit32.visible());
  form().ListBox1.userDblClick();
  EXPECT_FALSE(form().Edit32.visible());  // a spacer opens no editor
}

TEST_F(ParameterEditing, DoubleClickOpensTheValueOrTheNameEditor) {
  choose(2);
  form().ListBox1.userDblClick();
  EXPECT_TRUE(form().Edit32.visible());
  EXPECT_TRUE(form().Edit33.visible());
  // The value editor opens with Edit33 empty and Edit32 holding the current value, 128 for
  // DFactor.
  EXPECT_EQ(form().Edit33.text(), "");
  EXPECT_EQ(form().focused(), &form().Edit32);
  EXPECT_EQ(form().Edit32.text(), "128");

  choose(0);
  form().ListBox1.userDblClick();
  EXPECT_TRUE(form().Edit27.visible());
  EXPECT_EQ(form().Edit27.text(), "Classic Theremin");
  EXPECT_EQ(form().focused(), &form().Edit27);
}

TEST_F(ParameterEditing, SliderWritesTheValueAtOnce) {
  choose(2);  // DFactor 0..256, at byte 36
  const std::size_t start = mark();
  // Because the slider is mirrored over 0..256, position 56 means the value 200.
  form().TrackBar1.userSetPosition(256 - 200);
  ASSERT_EQ(writesFrom(start).size(), 1u);
  EXPECT_EQ(writesFrom(start)[0], cmd::cmdWriteVoiceWord(36, 200));
  EXPECT_EQ(form().Panel28.caption(), "200");
  EXPECT_EQ(form().Edit32.text(), "200");
  EXPECT_TRUE(form().BitBtn4.enabled());
  EXPECT_TRUE(polling());  // the poll brings the row up to date
  // The list row is brought up to date by the poll, not by the write itself.
  ASSERT_TRUE(tickUntil([&] { return form().ListBox1.items()[2] == "DFactor\t= 200"; }, 10));
  EXPECT_EQ(instrument().editedVoice.parameter(1), 200);
}

TEST_F(ParameterEditing, NegativeValuesTravelAsAllThirtyTwoBits) {
  choose(7);  // "N1  Yo" at byte 56
  const std::size_t start = mark();
  // Position 8191 is the mirror of −8192; as a 32-bit value −8192 is 0xFFFFE000, giving a low half
  // of 0xE000 and a high half of 0xFFFF.
  form().TrackBar1.userSetPosition(-8192 + 8191 - (-8192));
  ASSERT_EQ(writesFrom(start).size(), 1u);
  const Frame write = writesFrom(start)[0];
  EXPECT_EQ(write.data2(), 56);
  EXPECT_EQ(write.data3(), 0xE000);
  EXPECT_EQ(write.data4(), 0xFFFF);
}

TEST_F(ParameterEditing, ANewAlgorithmRebuildsTheList) {
  choose(1);  // AlgN 0..15
  // Position 13 is the value 2; AlgN is parameter 0, so it goes to byte 32.
  form().TrackBar1.userSetPosition(15 - 2);
  EXPECT_EQ(writesFrom(0).back(), cmd::cmdWriteVoiceWord(32, 2));
  EXPECT_EQ(processState(), voicesReload);
  ASSERT_TRUE(tickUntil([&] { return polling(); }, 60));
  // Seventeen rows are the name row plus sixteen parameters.
  EXPECT_EQ(form().ListBox1.items().size(), 17u);  // algorithm 2 lists sixteen parameters
  EXPECT_EQ(form().ListBox1.items()[2], "TableN0\t= 128");
  EXPECT_EQ(selectedRow(form()), 1);  // the re-read keeps the chosen row
  EXPECT_EQ(form().ListBox1.itemIndex(), 1);
}

TEST_F(ParameterEditing, TypedValuesAreHeldToTheRange) {
  struct Case {
    const char* typed;
    std::optional<std::int32_t> sent;
    const char* shown;
  };
  // Row 9: "N1f  *K/4", range 1..16, the slider showing 16.
  const Case cases[] = {
      {"200", 16, "16"},  // held to the maximum, and sent although the slider stays
      {"16", std::nullopt, "16"},
      {"  7xyz", 7, "7"},
      {"abc", 1, "1"},  // not a number reads as 0, held to the minimum
      {"-5", 1, "1"},
  };
  for (const Case& c : cases) {
    choose(9);
    // Each case resets the slider to show 16, with its tag matching, so earlier cases carry
    // nothing over.
    form().TrackBar1.setPosition(1 + 16 - 16);
    form().TrackBar1.setTag(form().TrackBar1.position());
    form().ListBox1.userDblClick();
    const std::size_t start = mark();
    form().Edit32.userSetText(c.typed);
    form().Edit32.userKeyDown(kEnter);
    form().Edit32.userExit();  // the focus leaves the hidden editor: nothing more is sent
    const std::vector<Frame> writes = writesFrom(start);
    if (c.sent) {
      ASSERT_EQ(writes.size(), 1u) << c.typed;
      // Parameter 8 goes to byte 32 + 4 × 8 = 64.
      EXPECT_EQ(writes[0], cmd::cmdWriteVoiceWord(64, *c.sent)) << c.typed;
    } else {
      // Typing the value the slider already shows sends nothing.
      EXPECT_TRUE(writes.empty()) << c.typed;
    }
    EXPECT_EQ(form().Edit32.text(), c.shown) << c.typed;
    EXPECT_EQ(form().Panel28.caption(), c.shown) << c.typed;
    EXPECT_FALSE(form().Edit32.visible());
    EXPECT_FALSE(form().Edit33.visible());
    EXPECT_TRUE(form().BitBtn4.enabled());
  }
}

TEST_F(ParameterEditing, EscapeRestoresTheSlidersValue) {
  choose(2);
  form().ListBox1.userDblClick();
  const std::size_t start = mark();
  form().Edit32.userSetText("5");
  // Escape is pressed in Edit33, yet it closes both editors and restores the value the slider
  // shows.
  form().Edit33.userKeyDown(kEscape);
  EXPECT_EQ(form().Edit32.text(), "128");
  EXPECT_EQ(form().Panel28.caption(), "128");
  EXPECT_FALSE(form().Edit32.visible());
  EXPECT_FALSE(form().Edit33.visible());
  EXPECT_TRUE(writesFrom(start).empty());
}

TEST_F(ParameterEditing, RenamingWritesTheNameAndReadsItBack) {
  choose(0);
  form().ListBox1.userDblClick();
  form().Edit27.userSetText("Aurora");
  form().Edit27.userKeyDown(kEnter);
  EXPECT_FALSE(form().Edit27.visible());
  EXPECT_TRUE(form().BitBtn4.enabled());
  EXPECT_EQ(processState(), voiceWriteName);
  // Confirming the name starts the name write with a ping; the words follow on later ticks.
  EXPECT_EQ(sentFrom(0).back(), cmd::cmdPing());
  form().Edit27.userExit();  // a second exit after Enter does nothing
  EXPECT_EQ(processState(), voiceWriteName);

  const std::size_t start = mark();
  ASSERT_TRUE(tickUntil([&] { return polling() && form().ListBox1.items()[0] == "Aurora"; }, 60));
  const std::vector<Frame> writes = writesFrom(start);
  // The name always takes eight words, 32 bytes, padded with zero bytes after its text.
  ASSERT_EQ(writes.size(), 8u);
  EXPECT_EQ(writes[0], cmd::cmdWriteVoiceWord(0, 0x6F727541));  // "Auro"
  EXPECT_EQ(writes[1], cmd::cmdWriteVoiceWord(4, 0x00006172));  // "ra", then zero bytes
  EXPECT_EQ(writes[7], cmd::cmdWriteVoiceWord(28, 0));
  EXPECT_EQ(instrument().editedVoice.name(), "Aurora");
}

TEST_F(ParameterEditing, NamesAreWrittenAsTheirFirstThirtyTwoCharacters) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {"Abc", "Abc"},
      {"", ""},
      {std::string(40, 'x'), std::string(32, 'x')},
  };
  for (const Case& c : cases) {
    instrument().editedVoice.setName("Before");
    form().Edit27.setText(c.typed);
    form().Edit27.show();
    // Leaving the editor on its own confirms the name; a 40-character name is cut to 32, and an
    // empty name still writes eight words.
    form().Edit27.userExit();
    const std::size_t start = mark();
    ASSERT_TRUE(untilState(voicesReload, 5));
    const std::vector<Frame> writes = writesFrom(start);
    ASSERT_EQ(writes.size(), 8u);
    EXPECT_EQ(instrument().editedVoice.name(), c.stored);
    // Waiting for polling lets each case start from the same idle page.
    ASSERT_TRUE(untilPolling(60));
  }
}

TEST_F(ParameterEditing, EscapeInTheNameEditorSendsNothing) {
  choose(0);
  form().ListBox1.userDblClick();
  form().Edit27.userSetText("Never");
  form().Edit27.userKeyDown(kEscape);
  EXPECT_FALSE(form().Edit27.visible());
  const std::size_t start = mark();
  form().Edit27.userExit();
  // After Escape, leaving the editor sends nothing, and the name is still unchanged twenty ticks
  // later.
  EXPECT_TRUE(sentFrom(start).empty());
  ticks(20);
  EXPECT_EQ(instrument().editedVoice.name(), "Classic Theremin");
}

}  // namespace
}  // namespace quelin
