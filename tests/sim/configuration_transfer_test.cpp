// The configuration as the program reads it (cmdSetMode mode 5 for target 0xFFFF, four chunks)
// and writes it (one block of 256 data frames, the checksum answer, cmdCommitBlock).
#include <gtest/gtest.h>

#include "sim/block_writes.h"
#include "sim/instrument.h"
#include "sim_test_helpers.h"

namespace quelin::sim {
namespace {

using testing::askInstrument;
using testing::blockFrames;
using testing::Chunk;
using testing::commandFrame;
using testing::commitConfiguration;
using testing::sendAll;
using Values = VoiceMemory::Values;

// Reads one chunk of the stored configuration through the stored-data path; the chunk may also be
// cmd::kPreviewChunk.
Chunk readChunk(Instrument& instrument, std::int32_t chunk) {
  return testing::readStored(instrument, cmd::kStoredConfiguration, chunk);
}

// The factory image with voice 3 renamed and voice 0's DFactor changed.
Values editedImage() {
  // Starts from a default state's voice memory, so both edits are made against the factory image.
  VoiceMemory memory = InstrumentState{}.voiceMemory;
  memory.slots[3].setName("Renamed");
  memory.slots[0].setParameter(1, 77);
  return memory.values();
}

std::uint32_t checksumIn(const std::vector<FrameBytes>& answers) {
  EXPECT_EQ(answers.size(), 1u) << "one answer a block";
  // Expects exactly one answer frame for a block and returns the checksum from its word1, or 0
  // when no answer came instead of reading an empty vector.
  return answers.empty() ? 0 : static_cast<std::uint32_t>(decodeFrame(answers[0])->word1);
}

std::uint16_t commitAnswer(Instrument& instrument, const Frame& commit) {
  const auto reply = askInstrument(instrument, commit);
  EXPECT_EQ(reply.size(), 1u);
  // Returns the first reply's data1, which carries the commit's answer code, or 0 when the
  // instrument said nothing.
  return reply.empty() ? 0 : reply[0].data1;
}

TEST(ConfigurationRead, IsFourChunksOf256ValuesEachFollowedByItsChunkEnd) {
  Instrument instrument;
  std::vector<std::uint16_t> image;
  for (int chunk = 0; chunk < 4; ++chunk) {
    const Chunk read = readChunk(instrument, chunk);
    EXPECT_EQ(read.values.size(), 256u) << "chunk " << chunk;
    EXPECT_EQ(read.chunkEnds, 1u) << "chunk " << chunk;
    EXPECT_TRUE(read.endCameLast) << "chunk " << chunk;
    image.insert(image.end(), read.values.begin(), read.values.end());
  }
  // As the program builds the image: word k from values 2k (low) and 2k + 1 (high).
  EXPECT_EQ(image[0], 0x6C43);              // "Cl" of voice 0's name
  EXPECT_EQ(image[2 * 8], 1);               // voice 0, parameter 0: algorithm 1
  EXPECT_EQ(image[2 * (32 * 2 + 8)], 2);    // voice 2: algorithm 2
  EXPECT_EQ(image[2 * (32 * 15 + 9)], 0);   // startup voice
  EXPECT_EQ(image[2 * (32 * 15 + 10)], 1);  // startup attack
  // Four chunks of 256 give 1024 values, which must equal the instrument's whole voice memory in
  // the same order.
  const auto memory = instrument.state().voiceMemory.values();
  EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin(), memory.end()));

  // Asking for chunk 4 returns no frames at all, not even a chunk end.
  EXPECT_TRUE(instrument.receive(commandFrame(cmd::cmdSetMode(cmd::kModeSendStored, 0xFFFF, 4))).empty())
      << "there is no fifth chunk";
}

TEST(ConfigurationRead, PreviewIsTheFirstChunk) {
  Instrument instrument;
  const Chunk preview = readChunk(instrument, cmd::kPreviewChunk);
  // The preview gives the same values as chunk 0 and ends with its own single chunk end.
  EXPECT_EQ(preview.values, readChunk(instrument, 0).values);
  EXPECT_EQ(preview.chunkEnds, 1u);
}

TEST(ConfigurationWrite, BlockWithTheRightChecksumAndCommitChangesTheImageAndTheVoices) {
  Instrument instrument;
  const Values image = editedImage();
  const auto frames = blockFrames(image);
  // Every frame but the last goes first, so that the absence of answers before the last frame is
  // checked on its own.
  const std::vector<FrameBytes> allButLast(frames.begin(), frames.end() - 1);
  EXPECT_TRUE(sendAll(instrument, allButLast).empty()) << "only the last frame is answered";
  EXPECT_EQ(checksumIn(instrument.receive(frames.back())), block::blockChecksum(image));

  EXPECT_EQ(commitAnswer(instrument, commitConfiguration()), block::kWritten);
  const auto& state = instrument.state();
  EXPECT_EQ(state.voiceMemory.values(), image);
  EXPECT_EQ(state.editedVoice.parameter(1), 77) << "the current voice is loaded again";
  EXPECT_EQ(state.blockWrites.blocksWritten, 1u);
  instrument.receive(commandFrame(cmd::cmdSelectVoice(3)));
  EXPECT_EQ(askInstrument(instrument, cmd::cmdReadVoiceWords(0, 4)).at(0).data1, 0x6552);  // "Re"
  // Reading chunk 0 back returns the first 256 values of the committed image, so a read after a
  // commit sees the new data.
  EXPECT_EQ(readChunk(instrument, 0).values, std::vector<std::uint16_t>(image.begin(), image.begin() + 256));
}

TEST(ConfigurationWrite, CommitsThatDoNotFitTheBlockAreRefusedAndWriteNothing) {
  // A commit with check pair 0 discards the held block; the third case shows that a correct commit
  // after it finds nothing to write.
  const Frame discard = cmd::cmdCommitBlock(0, cmd::kTargetConfiguration, 0);
  struct Case {
    const char* name;
    bool sendBlock;
    std::vector<Frame> commits;  // each must be refused
  };
  const Case cases[] = {
      {"no block sent", false, {commitConfiguration()}},
      {"wrong check pair", true, {cmd::cmdCommitBlock(0x01FF, cmd::kTargetConfiguration, 0)}},
      {"discarded, then committed", true, {discard, commitConfiguration()}},
      {"block 1 of the configuration",
       true,
       {cmd::cmdCommitBlock(block::checkPair(block::kConfigurationTarget, 1), cmd::kTargetConfiguration, 1)}},
      {"a target the instrument does not keep", true, {cmd::cmdCommitBlock(block::checkPair(99, 0), 99, 0)}},
      {"all zero, as after a refused commit", true, {cmd::cmdCommitBlock(0, 0, 0)}},
  };
  for (const auto& c : cases) {
    Instrument instrument;
    const auto before = instrument.state().voiceMemory.values();
    const Values image = editedImage();
    // Each case starts with a fresh instrument and sends the block only where the case says so;
    // every commit listed must be refused, and the voice memory must stay as it was.
    if (c.sendBlock) {
      sendAll(instrument, blockFrames(image));
    }
    for (const Frame& commit : c.commits) {
      EXPECT_EQ(commitAnswer(instrument, commit), block::kRefused) << c.name;
    }
    EXPECT_EQ(instrument.state().voiceMemory.values(), before) << c.name;
  }
}

TEST(ConfigurationWrite, ABlockIsCommittedOnce) {
  Instrument instrument;
  sendAll(instrument, blockFrames(editedImage()));
  EXPECT_EQ(commitAnswer(instrument, commitConfiguration()), block::kWritten);
  // The first commit uses up the held block, so the same commit again is refused and the count of
  // written blocks stays at 1.
  EXPECT_EQ(commitAnswer(instrument, commitConfiguration()), block::kRefused);
  EXPECT_EQ(instrument.state().blockWrites.blocksWritten, 1u);
}

TEST(ConfigurationWrite, EachInstrumentFaultHasItsEffect) {
  struct Case {
    const char* name;
    BlockFaults faults;
    bool checksumAgrees;
    std::uint16_t answer;
    bool written;
  };
  const Case cases[] = {
      {"no fault", {}, true, block::kWritten, true},
      {"bad block", {.badBlockEvery = 1}, false, block::kRefused, false},
      {"refused commit", {.refuseCommitEvery = 1}, true, block::kRefused, false},
      {"failed commit", {.failCommitEvery = 1}, true, kCommitFailed, false},
      {"refused wins over failed", {.refuseCommitEvery = 1, .failCommitEvery = 1}, true, block::kRefused, false},
  };
  for (const auto& c : cases) {
    Instrument instrument;
    instrument.state().blockWrites.faults = c.faults;
    const auto before = instrument.state().voiceMemory.values();
    const Values image = editedImage();
    const std::uint32_t checksum = checksumIn(sendAll(instrument, blockFrames(image)));
    // badBlockEvery 1 damages every block, so its checksum answer disagrees with the one computed
    // from the image; the other faults leave the checksum right and act only on the commit.
    EXPECT_EQ(checksum == block::blockChecksum(image), c.checksumAgrees) << c.name;
    // Commit even after a wrong checksum: the damaged block must not be written either way.
    const std::uint16_t answer = commitAnswer(instrument, commitConfiguration());
    EXPECT_EQ(answer, c.answer) << c.name;
    // Only the failed-commit answer may read as CommitAnswer::Failed; kWritten and kRefused must
    // not.
    EXPECT_EQ(block::commitAnswerOf(answer) == block::CommitAnswer::Failed, c.answer == kCommitFailed) << c.name;
    EXPECT_EQ(instrument.state().voiceMemory.values(), c.written ? image : before) << c.name;
  }
}

TEST(ConfigurationWrite, FaultsCountBlocksAndCommitsFromTheStart) {
  Instrument instrument;
  // Each fault keeps its own count: badBlockEvery 3 hits the third block sent, while
  // failCommitEvery 2 counts only commits of good blocks.
  instrument.state().blockWrites.faults = {.badBlockEvery = 3, .failCommitEvery = 2};
  const Values image = editedImage();
  std::vector<std::uint16_t> answers;
  for (int i = 0; i < 4; ++i) {
    sendAll(instrument, blockFrames(image));
    answers.push_back(commitAnswer(instrument, commitConfiguration()));
  }
  // Block 3 is bad (refused); of the good commits, the second fails.
  EXPECT_EQ(answers, (std::vector<std::uint16_t>{block::kWritten, kCommitFailed, block::kRefused, block::kWritten}));
}

TEST(ConfigurationWrite, ABlockCutShortIsNotAnsweredAndCannotBeCommitted) {
  Instrument instrument;
  auto frames = blockFrames(editedImage());
  frames.erase(frames.begin() + 100);  // lost on the way
  // With frame 100 lost, the sequence never completes, so the last frame gets no checksum answer
  // and no block is held to commit.
  EXPECT_TRUE(sendAll(instrument, frames).empty());
  EXPECT_EQ(commitAnswer(instrument, commitConfiguration()), block::kRefused);
}

}  // namespace
}  // namespace quelin::sim
