#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "protocol/block_transfer.h"
#include "protocol/commands.h"
#include "protocol/frame.h"
#include "protocol/frame_class.h"
#include "sim/instrument.h"

namespace quelin::sim::testing {

// The four halves of a decoded reply, as the program's mailbox holds them.
struct Halves {
  std::uint8_t id = 0;
  std::uint16_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint16_t data4 = 0;
  friend bool operator==(const Halves&, const Halves&) = default;
};

// A command frame from its four halves (code in Data1).
inline Frame command(std::int32_t code, std::int32_t data2 = 0, std::int32_t data3 = 0, std::int32_t data4 = 0) {
  return Frame::fromHalves(cmd::kCommandId, code, data2, data3, data4);
}

inline FrameBytes commandFrame(std::int32_t code, std::int32_t data2 = 0, std::int32_t data3 = 0,
                               std::int32_t data4 = 0) {
  return encodeFrame(command(code, data2, data3, data4));
}

inline FrameBytes commandFrame(const Frame& command) {
  return encodeFrame(command);
}

// Decodes frames the way the program's receive path does; a broken frame fails the test.
inline std::vector<Halves> decodeAll(const std::vector<FrameBytes>& frames) {
  std::vector<Halves> out;
  for (const auto& bytes : frames) {
    const auto frame = decodeFrame(bytes);
    if (!frame) {
      ADD_FAILURE() << "the instrument sent a broken frame";
      continue;
    }
    out.push_back({frame->id, frame->data1(), frame->data2(), frame->data3(), frame->data4()});
  }
  return out;
}

// The instrument's decoded answer to one command.
inline std::vector<Halves> askInstrument(Instrument& instrument, const Frame& command) {
  return decodeAll(instrument.receive(commandFrame(command)));
}

// The 256 data frames of a block, as the program sends them.
inline std::vector<FrameBytes> blockFrames(std::span<const std::uint16_t, block::kValues> values) {
  std::vector<FrameBytes> frames;
  for (std::size_t i = 0; i < block::kFrames; ++i) {
    const std::size_t at = i * block::kValuesPerFrame;
    frames.push_back(encodeFrame(block::dataFrame(i, {values[at], values[at + 1], values[at + 2], values[at + 3]})));
  }
  return frames;
}

// Sends the frames one by one and collects every answer.
inline std::vector<FrameBytes> sendAll(Instrument& instrument, const std::vector<FrameBytes>& frames) {
  std::vector<FrameBytes> answers;
  for (const auto& frame : frames) {
    const auto replies = instrument.receive(frame);
    answers.insert(answers.end(), replies.begin(), replies.end());
  }
  return answers;
}

// What the program's receive path makes of the answer to a stored-data request: the values of
// the table-samples frames in order, and whether one chunk end came, last.
struct Chunk {
  std::vector<std::uint16_t> values;
  std::size_t chunkEnds = 0;
  bool endCameLast = false;
};

inline Chunk readStored(Instrument& instrument, std::int32_t target, std::int32_t chunk) {
  Chunk out;
  const auto frames = instrument.receive(commandFrame(cmd::cmdSetMode(cmd::kModeSendStored, target, chunk)));
  for (const auto& bytes : frames) {
    const auto frame = decodeFrame(bytes);
    if (!frame) {
      ADD_FAILURE() << "a broken frame in a chunk";
      continue;
    }
    out.endCameLast = false;
    switch (classifyIdByte(bytes[1])) {
      case FrameClass::TableSamples:
        out.values.insert(out.values.end(), {frame->data1(), frame->data2(), frame->data3(), frame->data4()});
        break;
      case FrameClass::ChunkEnd:
        ++out.chunkEnds;
        out.endCameLast = true;
        break;
      default:
        ADD_FAILURE() << "a frame of another class in a chunk";
    }
  }
  return out;
}

// The 4096 values of a table, read in 16 chunks as the program reads it for a file.
inline std::vector<std::int16_t> readWholeTable(Instrument& instrument, int table) {
  std::vector<std::int16_t> values;
  for (int chunk = 0; chunk < 16; ++chunk) {
    const auto read = readStored(instrument, table, chunk);
    EXPECT_EQ(read.values.size(), 256u) << "table " << table << " chunk " << chunk;
    EXPECT_TRUE(read.endCameLast && read.chunkEnds == 1) << "table " << table << " chunk " << chunk;
    values.insert(values.end(), read.values.begin(), read.values.end());
  }
  return values;
}

// What came of one block written to a target: how many answers the block got and whether the
// one answer held the program's checksum; then the answer (Data1) to the commit with the check
// pair of target and block number, which the program sends when the checksums agree. Sending
// it after a wrong checksum too shows that a damaged block is never written.
struct BlockWrite {
  std::size_t blockAnswers = 0;
  bool checksumAgrees = false;
  std::optional<std::uint16_t> commitAnswer;  // nothing: the commit went unanswered
};

// `target` as the program computes the check pair: -1 the configuration, -2 the firmware.
inline BlockWrite writeBlock(Instrument& instrument, std::int32_t target, std::int32_t number,
                             std::span<const std::uint16_t, block::kValues> values) {
  BlockWrite out;
  const auto answers = decodeAll(sendAll(instrument, blockFrames(values)));
  out.blockAnswers = answers.size();
  out.checksumAgrees = answers.size() == 1 && static_cast<std::uint32_t>(answers[0].data1 | answers[0].data2 << 16) ==
                                                  block::blockChecksum(values);
  const auto commit = askInstrument(instrument, cmd::cmdCommitBlock(block::checkPair(target, number), target, number));
  if (commit.size() == 1) {
    out.commitAnswer = commit[0].data1;
  }
  return out;
}

// Whether the instrument answers a ping with its echo.
inline bool answersPing(Instrument& instrument) {
  const auto echo = askInstrument(instrument, cmd::cmdPing());
  return echo.size() == 1 && echo[0].data3 == 0xFF21;
}

// The commit of the configuration block the program sends when the checksums agree.
inline Frame commitConfiguration() {
  return cmd::cmdCommitBlock(block::checkPair(block::kConfigurationTarget, 0), cmd::kTargetConfiguration, 0);
}

}  // namespace quelin::sim::testing
