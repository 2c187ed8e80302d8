/*
 * Checks the names the protocol trace gives frames: command codes, data frame ids, and the class
 * into which the receive side sorts a received id byte. An unknown code, id or class yields an
 * empty name rather than an error, as the last rows of each table show.
 */
#include "protocol/frame_names.h"

#include <gtest/gtest.h>

#include "protocol/commands.h"
#include "protocol/stream_ids.h"

namespace quelin {
namespace {

TEST(FrameNames, EveryCommandCodeHasItsName) {
  struct Case {
    std::int32_t code;
    std::string_view name;
  };
  // Rows with bare codes pin the name to the number itself rather than to a constant.
  const Case cases[] = {
      {cmd::kPing, "cmdPing"},
      {cmd::kRestart, "cmdRestart"},
      {cmd::kReadSerialId, "cmdReadSerialId"},
      {cmd::kReadSerialName, "cmdReadSerialName"},
      {cmd::kReadFirmwareVersion, "cmdReadFirmwareVersion"},
      {cmd::kReadClock, "cmdReadClock"},
      {cmd::kReadStatus, "cmdReadStatus"},
      {cmd::kReadPitchCount, "cmdReadPitchCount"},
      {cmd::kReadLevels, "cmdReadLevels"},
      {cmd::kReadVoiceWords, "cmdReadVoiceWords"},
      {cmd::kWriteVoiceWord, "cmdWriteVoiceWord"},
      {cmd::kStoreSlot, "cmdStoreSlot"},
      {0x001F, "cmdReadModel"},
      {0x004C, "cmdSetMode"},
      {cmd::kCommitBlock, "cmdCommitBlock"},
      {cmd::kSelectVoice, "cmdSelectVoice"},
      {cmd::kSelectAttack, "cmdSelectAttack"},
      {cmd::kSetMute, "cmdSetMute"},
      {0x0060, "cmdSetPhaseDelay"},
      // The console's third default row: no handler sends it, and it has no name.
      {0x0062, ""},
      {0x0002, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commandName(c.code), c.name) << c.code;
  }
}

TEST(FrameNames, DataFramesByTheirId) {
  EXPECT_EQ(dataFrameName(0x0E), "dataFirst");
  EXPECT_EQ(dataFrameName(0x10), "dataMiddle");
  EXPECT_EQ(dataFrameName(0x12), "dataLast");
  // Only the three ids above have names; 0x00 and 0x14 fall outside them.
  EXPECT_EQ(dataFrameName(0x00), "");
  EXPECT_EQ(dataFrameName(0x14), "");
}

// Received frames are named as the receive side sorts them, masked ids included.
TEST(FrameNames, ReceivedFramesByTheirClass) {
  struct Case {
    std::uint8_t idByte;
    std::string_view name;
  };
  // 0x50 and 0x13 are not the named constants, yet they sort as sample frames. The name follows
  // the class classifyIdByte gives, not an exact id match.
  const Case cases[] = {
      {0x00, "reply"},
      {0x63, "reply"},
      {stream::kChunkEnd, "chunkEnd"},
      {stream::kVolumeHeader, "streamVolumeHeader"},
      {stream::kPitchSnapshotHeader, "streamPitchSnapshotHeader"},
      {stream::kPitchColumn, "streamPitchColumn"},
      {stream::kSamples, "streamSamples"},
      {0x50, "streamSamples"},
      {0x13, "streamTableSamples"},
      {0x1E, ""},
      {0x14, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frameClassName(classifyIdByte(c.idByte)), c.name) << int{c.idByte};
  }
}

}  // namespace
}  // namespace quelin
