#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "protocol/commands.h"
#include "protocol/frame.h"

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

}  // namespace quelin::sim::testing
