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
  Frame last() const { return *decodeFrame(port.sent.back()); }
};

TEST(ChunkRead, FirstRequestEmptiesTheBufferFirst) {
  Wire wire;
  wire.state.table.tableFill.store(300);
  requestFirstChunk(wire.state, 0xFFFF);
  EXPECT_EQ(wire.state.table.tableFill.load(), 0);
  EXPECT_EQ(wire.last(), cmd::cmdSetMode(cmd::kModeSendStored, 0xFFFF, 0));
}

TEST(ChunkRead, OnlyTheChunkEndCounts) {
  struct Case {
    std::uint8_t idByte;
    bool chunkEnd;
  };
  for (const Case& c : {Case{0x16, true}, Case{0x17, true}, Case{0x56, true}, Case{0x00, false}, Case{0x12, false}}) {
    EXPECT_EQ(isChunkEnd(Frame{c.idByte, 0, 0}), c.chunkEnd) << int(c.idByte);
  }
}

TEST(ChunkRead, AsksForTheNextChunkUntilTheTotalHasArrived) {
  struct Case {
    std::int32_t fill;
    std::int32_t total;
    bool complete;
    std::int32_t nextChunk;
  };
  const Case cases[] = {{256, 1024, false, 1}, {768, 1024, false, 3}, {1024, 1024, true, -1}, {4096, 4096, true, -1}};
  for (const Case& c : cases) {
    Wire wire;
    wire.state.table.tableFill.store(c.fill);
    const ChunkProgress progress = continueChunkRead(wire.state, 7, c.total);
    EXPECT_EQ(progress.received, c.fill);
    EXPECT_EQ(progress.complete, c.complete);
    if (c.complete) {
      EXPECT_TRUE(wire.port.sent.empty());
    } else {
      EXPECT_EQ(wire.last(), cmd::cmdSetMode(cmd::kModeSendStored, 7, c.nextChunk));
    }
  }
}

}  // namespace
}  // namespace quelin::session
