#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace quelin::testing {

// A PNG file's width and height, from its header chunk; {0, 0} for bytes too short to hold one.
inline std::pair<int, int> pngSize(const std::string& bytes) {
  constexpr std::size_t kWidthAt = 16;
  constexpr std::size_t kHeightAt = 20;
  if (bytes.size() < kHeightAt + 4) {
    return {0, 0};
  }
  const auto bigEndian = [&bytes](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
  };
  return {bigEndian(kWidthAt), bigEndian(kHeightAt)};
}

}  // namespace quelin::testing
