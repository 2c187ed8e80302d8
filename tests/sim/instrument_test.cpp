/*
 * Checks how Instrument answers each command frame. The tests cover the ping echo, the layout of
 * read replies built from InstrumentState, set-mode acknowledgements and records, editing
 * commands, unknown codes, broken frames and data frames, and unsolicited output from poll.
 * Replies are compared as Halves decoded from the wire frames. state() lets a test set fields
 * before a command and inspect its counters afterwards.
 */
#include "sim/instrument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using testing::commandFrame;
using testing::decodeAll;
using testing::Halves;

std::vector<Halves> ask(Instrument& instrument, const Frame& command) {
  // Encodes the command as the program would, passes it to receive() and decodes every reply
  // frame.
  return decodeAll(instrument.receive(commandFrame(command)));
}

TEST(InstrumentPing, EchoesTheProgramsPingWithTheComplementOf222) {
  Instrument instrument;
  // 0xFF21 in data3 is 0xFFFF - 0x00DE, the 16-bit complement of 222, while 111 and 333 come back
  // as sent.
  EXPECT_EQ(ask(instrument, cmd::cmdPing()), (std::vector<Halves>{{0, 0, 111, 0xFF21, 333}}));
}

TEST(InstrumentPing, LimitedInstrumentAnswersFFD1) {
  Instrument instrument;
  instrument.state().limitedEcho = true;
  EXPECT_EQ(ask(instrument, cmd::cmdPing()), (std::vector<Halves>{{0, 0, 111, 0xFFD1, 333}}));
}

TEST(InstrumentPing, ComplementsAnyData3AndEchoesTheOtherHalves) {
  struct Case {
    std::uint16_t data2, data3, data4, expectedData3;
  };
  // The complement is bitwise on 16 bits: 0 gives 0xFFFF, 0xFFFF gives 0, and 0x1234 gives 0xEDCB.
  for (const Case c : {Case{0, 0, 0, 0xFFFF}, Case{1, 0xFFFF, 2, 0x0000}, Case{0xFFFF, 0x1234, 0x8000, 0xEDCB}}) {
    Instrument instrument;
    EXPECT_EQ(ask(instrument, testing::command(cmd::kPing, c.data2, c.data3, c.data4)),
              (std::vector<Halves>{{0, 0, c.data2, c.expectedData3, c.data4}}))
        << "data3 " << c.data3;
  }
}

TEST(InstrumentPing, WireBytesOfTheNormalEcho) {
  Instrument instrument;
  const auto replies = instrument.receive(commandFrame(cmd::cmdPing()));
  ASSERT_EQ(replies.size(), 1u);
  const auto frame = decodeFrame(replies[0]);
  ASSERT_TRUE(frame);
  // On the wire, data1 is the low half and data2 the high half of word1, and likewise data3 and
  // data4 of word2: 111 is 0x006F and 333 is 0x014D.
  EXPECT_EQ(static_cast<std::uint32_t>(frame->word1), 0x006F0000u);
  EXPECT_EQ(static_cast<std::uint32_t>(frame->word2), 0x014DFF21u);
}

// Every read command against a fully set state: the reply layout the program reads.
TEST(InstrumentReplies, ReadCommandsLayOutTheStateAsTheProgramReadsIt) {
  InstrumentState state;
  // Reading at offset 12 of this 16-character model gives its last four characters and pads the
  // rest with zeros.
  state.setModel("ABCDEFGHIJKLMNOP");
  // Part 0 of the serial id sends the first two words, each low half first; part 1 sends the third
  // word and then zeros; part 2 is all zeros.
  state.serialId = {0x22221111, 0xABCD3333, 0x66665555};
  state.setSerialName("SN-7");
  // Minor and revision share one reply word with the minor in the high byte, so 5 and 3 give
  // 0x0503, and the major follows in data4.
  state.firmwareMajor = 2;
  state.firmwareMinor = 5;
  state.firmwareRevision = 3;
  state.clockCount = 0x016E3600;  // 24000000
  state.referenceDivider = 100;
  state.secondDivider = 96;
  state.audioFrequencyX256 = 0x0001B800;
  state.pitchPeriodCount = 0x00191016;
  state.tableCount = 42;
  state.tickCount = 120;
  state.currentVoice = 5;
  state.attackLevel = 2;
  state.volumeAdc = -300;
  state.outputVolume = 4095;
  // With mute set, the levels reply carries the pitch with bit 15 set, so 0x1234 becomes 0x9234.
  state.pitch = 0x1234;
  state.mute = true;

  struct Case {
    const char* name;
    Frame command;
    Halves reply;
  };
  // Text is packed two characters a word with the first character in the low byte, so "AB" reads
  // as 0x4241; a 32-bit field goes low half first, so 0x016E3600 becomes 0x3600 then 0x016E.
  const Case cases[] = {
      {"model, first half", cmd::cmdReadModel(0), {0, 0x4241, 0x4443, 0x4645, 0x4847}},
      {"model, second half", cmd::cmdReadModel(8), {0, 0x4A49, 0x4C4B, 0x4E4D, 0x504F}},
      {"model past its end", cmd::cmdReadModel(12), {0, 0x4E4D, 0x504F, 0, 0}},
      {"serial id part 0", cmd::cmdReadSerialId(0), {0, 0x1111, 0x2222, 0x3333, 0xABCD}},
      {"serial id part 1", cmd::cmdReadSerialId(1), {0, 0x5555, 0x6666, 0, 0}},
      {"serial id, no part 2", cmd::cmdReadSerialId(2), {0, 0, 0, 0, 0}},
      {"serial name", cmd::cmdReadSerialName(), {0, 0x4E53, 0x372D, 0, 0}},
      {"firmware version", cmd::cmdReadFirmwareVersion(), {0, cmd::kReadFirmwareVersion, 0, 0x0503, 2}},
      {"clock", cmd::cmdReadClock(), {0, 0x3600, 0x016E, 100, 96}},
      {"pitch count", cmd::cmdReadPitchCount(), {0, 0xB800, 0x0001, 0x1016, 0x0019}},
      {"status", cmd::cmdReadStatus(), {0, 42, 120, 5, 2}},
      {"levels", cmd::cmdReadLevels(), {0, static_cast<std::uint16_t>(-300), 0, 4095, 0x9234}},
  };
  for (const auto& c : cases) {
    // Each case starts a new Instrument from the same prepared state, so no command can affect the
    // next case.
    Instrument instrument(state);
    EXPECT_EQ(ask(instrument, c.command), std::vector<Halves>{c.reply}) << c.name;
  }
}

TEST(InstrumentReplies, ShortModelIsPaddedWithZeroBytesAndLongOnesCut) {
  Instrument instrument;
  instrument.state().setModel("TM-1");
  // "TM-1" fills only the first two words, and from offset 8 everything is zero; setting 20
  // characters keeps the first 16.
  EXPECT_EQ(ask(instrument, cmd::cmdReadModel(0)), (std::vector<Halves>{{0, 0x4D54, 0x312D, 0, 0}}));
  EXPECT_EQ(ask(instrument, cmd::cmdReadModel(8)), (std::vector<Halves>{{0, 0, 0, 0, 0}}));
  instrument.state().setModel("0123456789ABCDEFGHIJ");
  EXPECT_EQ(instrument.state().modelText(), "0123456789ABCDEF");
}

TEST(InstrumentReplies, LevelsKeepOnlyFifteenPitchBitsBelowTheMuteBit) {
  Instrument instrument;
  instrument.state().pitch = 0xFFFF;
  instrument.state().mute = false;
  // A pitch of 0xFFFF with mute off reads as 0x7FFF, because bit 15 carries the mute flag only.
  EXPECT_EQ(ask(instrument, cmd::cmdReadLevels())[0].data4, 0x7FFF);
}

TEST(InstrumentReplies, NegativePitchCountTravelsAsItsBitPattern) {
  Instrument instrument;
  instrument.state().pitchPeriodCount = -2;
  const auto reply = ask(instrument, cmd::cmdReadPitchCount());
  // -2 as 32 bits is 0xFFFFFFFE, sent as the low half 0xFFFE and then the high half 0xFFFF.
  EXPECT_EQ(reply[0].data3, 0xFFFE);
  EXPECT_EQ(reply[0].data4, 0xFFFF);
}

TEST(InstrumentDefaults, GiveSensibleFrequenciesOnTheGeneralInfoPage) {
  const InstrumentState state;
  EXPECT_EQ(state.modelText(), "QUELIN TM-1");
  EXPECT_FALSE(state.serialNameText().empty());
  // What the program shows: reference oscillator = clock / divider / 2, beat = reference - 8192 x clock / N.
  const double reference = state.clockCount / static_cast<double>(state.referenceDivider) * 0.5;
  const double variable = 8192.0 * state.clockCount / state.pitchPeriodCount;
  EXPECT_DOUBLE_EQ(reference, 120000.0);
  // Bounding the beat between 100 and 1000 requires the defaults to put the variable oscillator a
  // little below the reference.
  EXPECT_GT(reference - variable, 100.0);
  EXPECT_LT(reference - variable, 1000.0);
}

TEST(InstrumentSetMode, DacTestsAreRecordedPerDacAndAcknowledged) {
  Instrument instrument;
  EXPECT_EQ(ask(instrument, cmd::cmdSetMode(cmd::kModePitchDacTest, cmd::kDacSine, 944)),
            (std::vector<Halves>{{0, cmd::kSetMode, 3, 4, 944}}));
  EXPECT_EQ(ask(instrument, cmd::cmdSetMode(cmd::kModeVolumeDacTest, cmd::kDacLevel, 5000)),
            (std::vector<Halves>{{0, cmd::kSetMode, 4, 1, 5000}}));
  // A value of -1 is kept as 16 bits, 0xFFFF, and still counts as a volume DAC test, which brings
  // that DAC's count to 2.
  EXPECT_EQ(ask(instrument, cmd::cmdSetMode(cmd::kModeVolumeDacTest, cmd::kDacLevel, -1)).size(), 1u);

  const auto& state = instrument.state();
  EXPECT_EQ(state.pitchDac.mode, cmd::kDacSine);
  EXPECT_EQ(state.pitchDac.value, 944);
  EXPECT_EQ(state.pitchDac.count, 1u);
  EXPECT_EQ(state.volumeDac.mode, cmd::kDacLevel);
  EXPECT_EQ(state.volumeDac.value, 0xFFFF);
  EXPECT_EQ(state.volumeDac.count, 2u);
  EXPECT_EQ(state.lastSetMode.mode, cmd::kModeVolumeDacTest);
  // lastSetMode counts all three set-mode frames across both DACs.
  EXPECT_EQ(state.lastSetMode.count, 3u);
}

TEST(InstrumentSetMode, IdleIsAcknowledgedStoredDataSentAndStreamModesOnlyRecorded) {
  struct Case {
    std::int32_t mode, argument3, argument4;
    std::size_t replies;
  };
  // Idle with the announce argument gets one acknowledgement, both stream modes get none, and the
  // stored-data request answers with 65 frames; none of them touches the DAC test records.
  for (const Case c : {Case{cmd::kModeIdle, cmd::kIdleAnnounce, 0, 1}, Case{cmd::kModeVolumeStream, 0, 0, 0},
                       Case{cmd::kModePitchStream, 655, 0, 0}, Case{cmd::kModeSendStored, 3, 1, 65}}) {
    Instrument instrument;
    EXPECT_EQ(ask(instrument, cmd::cmdSetMode(c.mode, c.argument3, c.argument4)).size(), c.replies) << c.mode;
    const auto& record = instrument.state().lastSetMode;
    EXPECT_EQ(record.mode, c.mode);
    // argument3 is recorded as 16 bits, while argument4 is recorded as given.
    EXPECT_EQ(record.argument3, static_cast<std::uint16_t>(c.argument3));
    EXPECT_EQ(record.argument4, c.argument4);
    EXPECT_EQ(instrument.state().pitchDac.count + instrument.state().volumeDac.count, 0u);
  }
}

// The editing commands change the instrument's state and are acknowledged with the command
// itself; a restart and the phase delay (sent over and over while the volume page streams) are
// not answered.
TEST(InstrumentSilentCommands, ChangeStateAndAcknowledge) {
  struct Case {
    const char* name;
    Frame command;
    // applied checks the state change; for restart, voice word write and slot store it always
    // returns true, so those cases check only the answer and the count.
    std::function<bool(const InstrumentState&)> applied;
    bool acknowledged;
  };
  const Case cases[] = {
      {"select voice", cmd::cmdSelectVoice(7), [](const InstrumentState& s) { return s.currentVoice == 7; }, true},
      {"select attack", cmd::cmdSelectAttack(3), [](const InstrumentState& s) { return s.attackLevel == 3; }, true},
      {"mute", cmd::cmdSetMute(true), [](const InstrumentState& s) { return s.mute; }, true},
      {"restart", cmd::cmdRestart(), [](const InstrumentState&) { return true; }, false},
      {"write voice word", cmd::cmdWriteVoiceWord(8, 1), [](const InstrumentState&) { return true; }, true},
      {"store slot", cmd::cmdStoreSlot(3), [](const InstrumentState&) { return true; }, true},
      {"phase delay", cmd::cmdSetPhaseDelay(12), [](const InstrumentState& s) { return s.phaseDelay == 12; }, false},
  };
  for (const auto& c : cases) {
    Instrument instrument;
    const auto answers = instrument.receive(commandFrame(c.command));
    EXPECT_EQ(answers.size(), c.acknowledged ? 1u : 0u) << c.name;
    if (c.acknowledged && !answers.empty()) {
      // An acknowledgement is the command frame itself, byte for byte.
      EXPECT_EQ(answers[0], commandFrame(c.command)) << c.name;
    }
    EXPECT_TRUE(c.applied(instrument.state())) << c.name;
    // Answered or not, each command is counted once under its code.
    EXPECT_EQ(instrument.state().received(static_cast<std::uint16_t>(c.command.data1())), 1u) << c.name;
  }
}

TEST(InstrumentSilentCommands, UnmuteClearsTheMuteBitInTheLevels) {
  Instrument instrument;
  instrument.receive(commandFrame(cmd::cmdSetMute(true)));
  EXPECT_EQ(ask(instrument, cmd::cmdReadLevels())[0].data4 & 0x8000, 0x8000);
  instrument.receive(commandFrame(cmd::cmdSetMute(false)));
  EXPECT_EQ(ask(instrument, cmd::cmdReadLevels())[0].data4 & 0x8000, 0);
}

TEST(InstrumentUnknownCommands, AreEchoedForTheConsole) {
  Instrument instrument;
  // Codes the instrument does not handle come back unchanged in every half, and they are still
  // counted.
  EXPECT_EQ(ask(instrument, testing::command(0x0062, 0, 18, 0)), (std::vector<Halves>{{0, 0x0062, 0, 18, 0}}));
  EXPECT_EQ(ask(instrument, testing::command(0x7FFF, 1, 2, 3)), (std::vector<Halves>{{0, 0x7FFF, 1, 2, 3}}));
  EXPECT_EQ(instrument.state().received(0x0062), 1u);
}

TEST(InstrumentInput, BrokenFramesAndDataFramesGetNoAnswer) {
  Instrument instrument;
  auto badChecksum = commandFrame(cmd::cmdPing());
  // Byte 11 is flipped to break the check, and bytes 12 and 0 are replaced to spoil the frame's
  // end and start; none of the three frames reaches the command counter.
  badChecksum[11] ^= 0x01;
  auto badEnd = commandFrame(cmd::cmdPing());
  badEnd[12] = 0xF6;
  auto badStart = commandFrame(cmd::cmdPing());
  badStart[0] = 0xF1;
  for (const auto& frame : {badChecksum, badEnd, badStart}) {
    EXPECT_TRUE(instrument.receive(frame).empty());
  }
  EXPECT_EQ(instrument.state().received(cmd::kPing), 0u);

  // Frames with data ids are counted in dataFramesReceived, but never as commands and never
  // answered.
  for (const auto id : {cmd::kDataFirst, cmd::kDataMiddle, cmd::kDataLast}) {
    EXPECT_TRUE(instrument.receive(encodeFrame(static_cast<std::uint8_t>(id), 0, 0)).empty());
  }
  EXPECT_EQ(instrument.state().dataFramesReceived, 3u);
  EXPECT_TRUE(instrument.state().commandsReceived.empty());
}

TEST(InstrumentInput, CountsFramesPerCommandCode) {
  Instrument instrument;
  for (int i = 0; i < 3; ++i) {
    instrument.receive(commandFrame(cmd::cmdPing()));
  }
  instrument.receive(commandFrame(cmd::cmdReadStatus()));
  EXPECT_EQ(instrument.state().received(cmd::kPing), 3u);
  EXPECT_EQ(instrument.state().received(cmd::kReadStatus), 1u);
  EXPECT_EQ(instrument.state().received(cmd::kReadLevels), 0u);
}

// Only the stream modes make the instrument send on its own (their frames: the stream tests).
TEST(InstrumentPoll, NothingComesUnaskedButTheStreams) {
  Instrument instrument;
  EXPECT_TRUE(instrument.poll(std::chrono::milliseconds(100)).empty());
  instrument.receive(commandFrame(cmd::cmdSetMode(cmd::kModePitchDacTest, cmd::kDacSine, 944)));
  instrument.receive(commandFrame(cmd::cmdPing()));
  // A DAC test and a ping leave poll empty; only after the volume stream mode is set does poll
  // return frames.
  EXPECT_TRUE(instrument.poll(std::chrono::milliseconds(100)).empty());
  instrument.receive(commandFrame(cmd::cmdSetMode(cmd::kModeVolumeStream)));
  EXPECT_FALSE(instrument.poll(std::chrono::milliseconds(100)).empty());
}

}  // namespace
}  // namespace quelin::sim
