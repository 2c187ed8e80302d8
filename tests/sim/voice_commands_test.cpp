// The Voice Manager's commands against the factory voices (voice 0 "Classic Theremin", algorithm
// 1, current at attack level 1).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sim/instrument.h"
#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using testing::askInstrument;
using testing::Halves;

TEST(VoiceCommands, ReadsAnswerAsTheProgramReadsThem) {
  struct Case {
    const char* name;
    Frame command;
    Halves reply;
  };
  // Each read names two byte addresses of the voice record. The reply carries a leading 0, then
  // the 32-bit word at each address as low half, high half. For example, -2000 at address 56
  // becomes 0xF830, 0xFFFF, and 6000 at address 60 follows it. Addresses at or past 128 read as
  // zero halves. For status, the last two halves are the current voice and attack level, as
  // StatusFollowsVoiceAndAttack shows.
  const Case cases[] = {
      // "Clas" and "sic ", first character in the low byte.
      {"two name words", cmd::cmdReadVoiceWords(0, 4), {0, 0x6C43, 0x7361, 0x6973, 0x2063}},
      {"algorithm and DFactor", cmd::cmdReadVoiceWords(32, 36), {0, 1, 0, 128, 0}},
      {"a negative parameter", cmd::cmdReadVoiceWords(56, 60), {0, 0xF830, 0xFFFF, 6000, 0}},
      {"the poll: one parameter, the name's first word", cmd::cmdReadVoiceWords(72, 0), {0, 300, 0, 0x6C43, 0x7361}},
      {"past the record", cmd::cmdReadVoiceWords(128, 0xFFFF), {0, 0, 0, 0, 0}},
      {"status", cmd::cmdReadStatus(), {0, 42, 120, 0, 1}},
  };
  // A fresh instrument per case keeps each expected reply tied to the factory voices.
  for (const auto& c : cases) {
    Instrument instrument;
    EXPECT_EQ(askInstrument(instrument, c.command), std::vector<Halves>{c.reply}) << c.name;
  }
}

// The name is read in up to four replies; a 32-character name has no zero byte at all.
TEST(VoiceCommands, AFull32CharacterNameReadsBackWhole) {
  Instrument instrument;
  instrument.receive(testing::commandFrame(cmd::cmdSelectVoice(11)));
  std::string name;
  // Reads at 0, 8, 16 and 24 each return two words, which is 8 characters. Four reads cover all 32
  // name bytes, taken low byte first.
  for (int address = 0; address < 32; address += 8) {
    const auto reply = askInstrument(instrument, cmd::cmdReadVoiceWords(address, address + 4)).at(0);
    for (const std::uint16_t half : {reply.data1, reply.data2, reply.data3, reply.data4}) {
      name.push_back(static_cast<char>(half & 0xFF));
      name.push_back(static_cast<char>(half >> 8));
    }
  }
  EXPECT_EQ(name, "Wobble Bass, Slow Sweep, Vibrato");
  // Word 32 holds algorithm 1, so the 32-character name ends exactly at the record's name field.
  EXPECT_EQ(askInstrument(instrument, cmd::cmdReadVoiceWords(32, 36)).at(0).data1, 1);
}

// The editing commands act on the voice, the voice memory or the settings, and each is
// acknowledged with the command itself (a restart is not answered).
TEST(VoiceCommands, EditingCommandsActOnTheVoices) {
  using State = const InstrumentState&;
  // Only the slot field is zero here; without the slot's complement the store must be refused.
  const auto storeWithoutComplement = testing::command(cmd::kStoreSlot, 0, 0, 0);
  // Address 36 is parameter 1, the DFactor that reads 128 in voice 0.
  const Frame editDFactor = cmd::cmdWriteVoiceWord(36, -5);
  struct Case {
    const char* name;
    std::vector<Frame> commands;
    std::function<bool(State)> holds;
  };
  // Each case lists commands and a check on the final state. 0x00004241 puts 'A' and 'B' before a
  // zero byte, so the name stops at "AB". Address 126 has no full word left, so it changes
  // nothing. Slot 12 stays reserved, with parameter 0 at -1. Voice 12 and attack level 4 are
  // refused and leave voice 0 at level 1. Slot 15 stores the startup voice and attack that a
  // restart then loads, dropping unstored edits.
  const Case cases[] = {
      {"a written word reads back; the memory keeps the stored voice",
       {editDFactor},
       [](State s) { return s.editedVoice.parameter(1) == -5 && s.voiceMemory.slots[0].parameter(1) == 128; }},
      {"a name word", {cmd::cmdWriteVoiceWord(0, 0x00004241)}, [](State s) { return s.editedVoice.name() == "AB"; }},
      {"a word past the record is ignored",
       {cmd::cmdWriteVoiceWord(126, 7)},
       [](State s) { return s.editedVoice == s.voiceMemory.slots[0]; }},
      {"store keeps the edit in the voice's slot",
       {editDFactor, cmd::cmdStoreSlot(0)},
       [](State s) { return s.voiceMemory.slots[0].parameter(1) == -5; }},
      {"store into another slot copies the current voice there",
       {cmd::cmdStoreSlot(3)},
       [](State s) { return s.voiceMemory.slots[3].name() == "Classic Theremin"; }},
      {"store without the slot's complement stores nothing",
       {editDFactor, storeWithoutComplement},
       [](State s) { return s.voiceMemory.slots[0].parameter(1) == 128; }},
      {"store into a reserved slot stores nothing",
       {cmd::cmdStoreSlot(12)},
       [](State s) { return s.voiceMemory.slots[12].parameter(0) == -1; }},
      {"selecting a voice loads it",
       {cmd::cmdSelectVoice(2)},
       [](State s) { return s.currentVoice == 2 && s.editedVoice.name() == "Choir"; }},
      {"selecting a voice drops unstored edits",
       {editDFactor, cmd::cmdSelectVoice(0)},
       [](State s) { return s.editedVoice.parameter(1) == 128; }},
      {"there is no voice 12",
       {cmd::cmdSelectVoice(12)},
       [](State s) { return s.currentVoice == 0 && s.editedVoice.name() == "Classic Theremin"; }},
      {"attack level 3", {cmd::cmdSelectAttack(3)}, [](State s) { return s.attackLevel == 3; }},
      {"there is no attack level 4", {cmd::cmdSelectAttack(4)}, [](State s) { return s.attackLevel == 1; }},
      {"mute and sound", {cmd::cmdSetMute(true), cmd::cmdSetMute(false)}, [](State s) { return !s.mute; }},
      {"store slot 15 keeps voice and attack to start with",
       {cmd::cmdSelectVoice(5), cmd::cmdSelectAttack(2), cmd::cmdStoreSlot(15)},
       [](State s) { return s.voiceMemory.startupVoice() == 5 && s.voiceMemory.startupAttack() == 2; }},
      {"a restart starts with them and drops edits",
       {cmd::cmdSelectVoice(5), cmd::cmdSelectAttack(2), cmd::cmdStoreSlot(15), cmd::cmdSelectVoice(1),
        cmd::cmdSelectAttack(0), editDFactor, cmd::cmdRestart()},
       [](State s) { return s.currentVoice == 5 && s.attackLevel == 2 && s.editedVoice == s.voiceMemory.slots[5]; }},
  };
  // Every case starts from the factory state. Each command is answered with its own frame, except
  // a restart, which gets no answer.
  for (const auto& c : cases) {
    Instrument instrument;
    for (const Frame& command : c.commands) {
      const auto answers = instrument.receive(testing::commandFrame(command));
      if (command.data1() == cmd::kRestart) {
        EXPECT_TRUE(answers.empty()) << c.name;
      } else {
        EXPECT_EQ(answers, std::vector<FrameBytes>{testing::commandFrame(command)}) << c.name;
      }
    }
    EXPECT_TRUE(c.holds(instrument.state())) << c.name;
  }
}

// Startup voice 20 and attack -1 lie outside voices 0..11 and levels 0..3. A restart therefore
// keeps the current voice 4 and level 3 instead of loading them.
TEST(VoiceCommands, RestartKeepsVoiceAndAttackWhenTheSettingsHoldNoValidOnes) {
  Instrument instrument;
  auto& state = instrument.state();
  state.selectVoice(4);
  state.attackLevel = 3;
  state.voiceMemory.setStartup(20, -1);  // as a configuration file may leave them
  instrument.receive(testing::commandFrame(cmd::cmdRestart()));
  EXPECT_EQ(state.currentVoice, 4);
  EXPECT_EQ(state.attackLevel, 3);
}

TEST(VoiceCommands, StatusFollowsVoiceAndAttack) {
  Instrument instrument;
  instrument.receive(testing::commandFrame(cmd::cmdSelectVoice(7)));
  instrument.receive(testing::commandFrame(cmd::cmdSelectAttack(0)));
  // After selecting voice 7 and level 0, the status reply carries 7 and 0 in its last two halves.
  EXPECT_EQ(askInstrument(instrument, cmd::cmdReadStatus()), (std::vector<Halves>{{0, 42, 120, 7, 0}}));
  EXPECT_EQ(askInstrument(instrument, cmd::cmdReadVoiceWords(0, 4)).at(0).data1, 0x6F56);  // "Vo"
}

}  // namespace
}  // namespace quelin::sim
