#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "link/frame.h"
#include "session/commands.h"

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

inline FrameBytes commandFrame(std::int32_t code, std::int32_t data2 = 0, std::int32_t data3 = 0,
                               std::int32_t data4 = 0) {
  return encodeFrame(0, wordFromHalves(code, data2), wordFromHalves(data3, data4));
}

inline FrameBytes commandFrame(const Command& command) {
  return commandFrame(command.data1, command.data2, command.data3, command.data4);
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
    const Frame f{frame->id(), frame->word1, frame->word2};
    out.push_back({f.id, f.data1(), f.data2(), f.data3(), f.data4()});
  }
  return out;
}

}  // namespace quelin::sim::testing
