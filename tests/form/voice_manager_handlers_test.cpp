/*
 * Tests for the Voice Manager page's buttons, radio buttons, mute box and Apply, each driving a
 * form control and then checking the frame sent, the group's tag or check state, and the process
 * state. Choosing a voice restarts the conversation in voicesAwaitEcho so that the new voice is
 * read back, while choosing an attack leaves the poll state as it was. Most tests force the
 * process state directly rather than running the handshake, so they see only the handler's own
 * effect. Two tests open the page first and tick the emulated instrument to see the result come
 * back.
 */
#include "voice_manager_fixture.h"

namespace quelin {
namespace {

using testing::VoiceManagerTest;

using VoiceButtons = VoiceManagerTest;

// Voices wrap over 0 to 11 and attacks over 0 to 3, so + on voice 11 gives 0, and - on attack 0
// gives 3.
TEST_F(VoiceButtons, VoiceAndAttackStepsWrapAround) {
  struct Case {
    const char* name;
    // Member pointers let one table drive four different buttons and the two group boxes whose tag
    // holds the current index.
    Control TForm1::*button;
    Control TForm1::*group;
    std::int32_t from;
    std::int32_t to;
    Frame sent;
    bool startsOver;
  };
  const Case cases[] = {
      {"voice + on 11", &TForm1::Button7, &TForm1::GroupBox4, 11, 0, cmd::cmdSelectVoice(0), true},
      {"voice + on 4", &TForm1::Button7, &TForm1::GroupBox4, 4, 5, cmd::cmdSelectVoice(5), true},
      {"voice - on 0", &TForm1::Button6, &TForm1::GroupBox4, 0, 11, cmd::cmdSelectVoice(11), true},
      {"attack + on 3", &TForm1::Button5, &TForm1::GroupBox11, 3, 0, cmd::cmdSelectAttack(0), false},
      {"attack + on 1", &TForm1::Button5, &TForm1::GroupBox11, 1, 2, cmd::cmdSelectAttack(2), false},
      {"attack - on 0", &TForm1::Button4, &TForm1::GroupBox11, 0, 3, cmd::cmdSelectAttack(3), false},
  };
  for (const Case& c : cases) {
    (form().*c.group).setTag(c.from);
    // A poll state is forced before each click so that the state afterwards shows whether the
    // click restarted the conversation or left the ring running.
    h.state.processState.store(voicesPollLevels);
    (form().*c.button).userClick();
    EXPECT_EQ((form().*c.group).tag(), c.to) << c.name;
    EXPECT_EQ(sentFrom(0).back(), c.sent) << c.name;
    EXPECT_EQ(processState(), c.startsOver ? voicesAwaitEcho : voicesPollLevels) << c.name;
  }
}

// The right button chooses as well as the left one. RadioButton5 sends select-voice 4 but stays
// unchecked, because the check comes only from the instrument's report.
TEST_F(VoiceButtons, AnyMousePressOnARadioButtonChooses) {
  form().RadioButton5.userMouseDown(MouseButton::Right, 3, 3);
  EXPECT_EQ(sentFrom(0).back(), cmd::cmdSelectVoice(4));
  EXPECT_EQ(currentVoice(form()), 4);
  EXPECT_EQ(processState(), voicesAwaitEcho);
  EXPECT_FALSE(form().RadioButton5.checked());  // the button follows the instrument's report

  // With the state forced to voicesPollValue, the attack click must leave it there, because
  // choosing an attack does not start over.
  h.state.processState.store(voicesPollValue);
  form().RadioButton30.userMouseDown(MouseButton::Left, 3, 3);
  EXPECT_EQ(sentFrom(0).back(), cmd::cmdSelectAttack(3));
  EXPECT_EQ(currentAttack(form()), 3);
  EXPECT_EQ(processState(), voicesPollValue);
}

TEST_F(VoiceButtons, ChosenVoiceIsReadFromTheInstrument) {
  openPage();
  form().RadioButton5.userMouseDown(MouseButton::Left, 3, 3);
  // Waits until polling resumes and row 0 holds the name of voice 4, which shows that the choice
  // went through the whole read.
  ASSERT_TRUE(tickUntil([&] { return polling() && form().ListBox1.items()[0] == "Glass Harmonica"; }, 100));
  EXPECT_TRUE(form().RadioButton5.checked());
  EXPECT_EQ(instrument().currentVoice, 4);
}

TEST_F(VoiceButtons, MuteAsksForTheOtherStateThanTheBoxShows) {
  struct Case {
    bool checked;
    std::uint16_t sent;
  };
  // Mute asks for the opposite of what the box shows: unchecked sends 1 and checked sends 0, and
  // the box keeps its state until the next poll.
  for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
    form().CheckBox2.setChecked(c.checked);
    form().CheckBox2.userMouseDown(MouseButton::Left, 1, 1);
    const Frame mute = sentFrom(0).back();
    EXPECT_EQ(mute.data1(), cmd::kSetMute);
    EXPECT_EQ(mute.data2(), c.sent);
    EXPECT_EQ(form().CheckBox2.checked(), c.checked);  // the poll brings the instrument's state
  }
}

TEST_F(VoiceButtons, ApplyStoresTheVoiceInItsSlotAndReadsItBack) {
  openPage();
  // Parameter 1 is changed on the instrument, so slot 3 can be checked for the stored value
  // afterwards.
  instrument().editedVoice.setParameter(1, 99);
  form().GroupBox4.setTag(3);
  form().BitBtn4.setEnabled(true);
  form().BitBtn4.userClick();
  const Frame store = sentFrom(0).back();
  EXPECT_EQ(store.data1(), cmd::kStoreSlot);
  EXPECT_EQ(store.data2(), 3);
  EXPECT_EQ(store.data3(), 0xFFFC);
  // The store moves the page to voicesReload, disables Apply and shows the slot number in Edit24.
  EXPECT_EQ(processState(), voicesReload);
  EXPECT_FALSE(form().BitBtn4.enabled());
  EXPECT_EQ(form().Edit24.text(), "3");
  EXPECT_EQ(instrument().voiceMemory.slots[3].parameter(1), 99);
}

// Showing the table area widens the window to the page control plus the tab control plus 20.
// Hiding it shrinks the window back to the page control plus 8.
TEST_F(VoiceButtons, TablesButtonShowsAndHidesTheTableArea) {
  form().BitBtn3.userClick();
  EXPECT_TRUE(form().TabControl1.visible());
  EXPECT_EQ(form().Form1.width(), form().PageControl1.width() + form().TabControl1.width() + 20);
  form().BitBtn3.userClick();
  EXPECT_FALSE(form().TabControl1.visible());
  EXPECT_EQ(form().Form1.width(), form().PageControl1.width() + 8);
}

}  // namespace
}  // namespace quelin
