/*
 * Tests ChunkRead, which reads a stored table back in chunks. start empties the table buffer and
 * asks for chunk 0. At each chunk end, atChunkEnd compares the values received with what was asked
 * for, then asks for the next chunk, reports the read complete, or reports it broken. Each Wire
 * records the frames the read sends, and the tests stand in for the instrument by adding to
 * tableFill directly.
 */
#include "session/chunk_read.h"

#include <gtest/gtest.h>

#include "protocol/commands.h"
#include "support/fakes.h"

namespace quelin::session {
namespace {

struct Wire {
  SessionState state;
  testing::RecordingPort port;
  Wire() {
    state.link.setPort(&port);
    state.link.portKind.store(PortKind::Serial);
  }
  // The most recent request, decoded, shows which chunk was asked for.
  Frame last() const { return *decodeFrame(port.sent.back()); }
};

TEST(ChunkRead, FirstRequestEmptiesTheBufferFirst) {
  Wire wire;
  wire.state.table.tableFill.store(300);
  ChunkRead read;
  // 1024 values is four chunks of 256.
  read.start(wire.state, 0xFFFF, 1024);
  EXPECT_EQ(wire.state.table.tableFill.load(), 0);
  // The first request asks for chunk 0 in send-stored mode. tableFill was cleared first, so
  // leftover values do not count toward this read.
  EXPECT_EQ(wire.last(), cmd::cmdSetMode(cmd::kModeSendStored, 0xFFFF, 0));
}

TEST(ChunkRead, OnlyTheChunkEndCounts) {
  struct Case {
    std::uint8_t idByte;
    bool chunkEnd;
  };
  // 0x17 and 0x56 differ from 0x16 in bit 0 and bit 6 and still count as chunk ends; 0x12 does
  // not.
  for (const Case& c : {Case{0x16, true}, Case{0x17, true}, Case{0x56, true}, Case{0x00, false}, Case{0x12, false}}) {
    EXPECT_EQ(isChunkEnd(Frame{c.idByte, 0, 0}), c.chunkEnd) << int(c.idByte);
  }
}

// Values arrive a chunk at a time (256 per chunk end) until the total is in.
void readChunks(Wire& wire, ChunkRead& read, std::int32_t chunks) {
  for (std::int32_t chunk = 0; chunk < chunks; ++chunk) {
    // Each chunk adds exactly kChunkValues, so every chunk end before the last must ask for the
    // next chunk.
    wire.state.table.tableFill.fetch_add(kChunkValues);
    ASSERT_EQ(read.atChunkEnd(wire.state).turn, ChunkTurn::NextAsked) << "chunk " << chunk;
  }
}

TEST(ChunkRead, AsksForTheNextChunkUntilTheTotalHasArrived) {
  struct Case {
    std::int32_t chunksBefore;
    std::int32_t total;
    ChunkTurn turn;
    std::int32_t nextChunk;
  };
  // With a total of 1024: 256 received asks for chunk 1, 768 asks for chunk 3, and 1024 completes.
  // Sixteen chunks of 256 make the 4096 total.
  const Case cases[] = {{0, 1024, ChunkTurn::NextAsked, 1},
                        {2, 1024, ChunkTurn::NextAsked, 3},
                        {3, 1024, ChunkTurn::Complete, -1},
                        {15, 4096, ChunkTurn::Complete, -1}};
  for (const Case& c : cases) {
    Wire wire;
    ChunkRead read;
    read.start(wire.state, 7, c.total);
    readChunks(wire, read, c.chunksBefore);
    const std::size_t sentBefore = wire.port.sent.size();
    wire.state.table.tableFill.fetch_add(kChunkValues);
    const ChunkProgress progress = read.atChunkEnd(wire.state);
    EXPECT_EQ(progress.received, (c.chunksBefore + 1) * kChunkValues);
    EXPECT_EQ(progress.turn, c.turn);
    if (c.turn == ChunkTurn::Complete) {
      // A complete read sends no further request.
      EXPECT_EQ(wire.port.sent.size(), sentBefore);
      EXPECT_TRUE(read.whole(wire.state));
    } else {
      EXPECT_EQ(wire.last(), cmd::cmdSetMode(cmd::kModeSendStored, 7, c.nextChunk));
    }
  }
}

// A chunk that ends with other than the values asked for breaks the read: asking on by the
// count would read from the wrong place. Nothing more is asked.
TEST(ChunkRead, AChunkEndingWithOtherThanTheValuesAskedForBreaksTheRead) {
  struct Case {
    const char* what;
    std::int32_t chunksBefore;
    std::int32_t arrived;  // in the chunk that ends
  };
  // The arrived counts are 252, 260, 0 and 512. Each differs from 256, so every case breaks at
  // that chunk end, whatever the running total.
  const Case cases[] = {{"one frame lost in the first chunk", 0, kChunkValues - 4},
                        {"one frame lost in a later chunk", 2, kChunkValues - 4},
                        {"one frame too many", 1, kChunkValues + 4},
                        {"a whole chunk lost", 1, 0},
                        {"a chunk twice", 1, 2 * kChunkValues}};
  for (const Case& c : cases) {
    Wire wire;
    ChunkRead read;
    read.start(wire.state, 3, 4096);
    readChunks(wire, read, c.chunksBefore);
    const std::size_t sentBefore = wire.port.sent.size();
    wire.state.table.tableFill.fetch_add(c.arrived);
    const ChunkProgress progress = read.atChunkEnd(wire.state);
    EXPECT_EQ(progress.turn, ChunkTurn::Broken) << c.what;
    // received reports what actually arrived, not what was asked for.
    EXPECT_EQ(progress.received, c.chunksBefore * kChunkValues + c.arrived) << c.what;
    EXPECT_EQ(wire.port.sent.size(), sentBefore) << c.what;
  }
}

// Values that come after the last chunk end leave a read that is no longer whole.
TEST(ChunkRead, ValuesAfterTheLastChunkMakeTheReadNotWhole) {
  Wire wire;
  ChunkRead read;
  read.start(wire.state, 0xFFFF, 1024);
  readChunks(wire, read, 3);
  wire.state.table.tableFill.fetch_add(kChunkValues);
  ASSERT_EQ(read.atChunkEnd(wire.state).turn, ChunkTurn::Complete);
  EXPECT_TRUE(read.whole(wire.state));
  // Four values beyond the 1024 asked for. whole compares the fill with the total, not just the
  // last chunk's outcome.
  wire.state.table.tableFill.fetch_add(4);
  EXPECT_FALSE(read.whole(wire.state));
}

}  // namespace
}  // namespace quelin::session
