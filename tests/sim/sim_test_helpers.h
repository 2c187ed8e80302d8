#pragma once

#include <gtest/gtest.h>

#include <cstdint>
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

// The commit of the configuration block the program sends when the checksums agree.
inline Frame commitConfiguration() {
  return cmd::cmdCommitBlock(block::checkPair(block::kConfigurationTarget, 0), cmd::kTargetConfiguration, 0);
}

}  // namespace quelin::sim::testing
