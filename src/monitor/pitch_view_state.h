#pragma once

#include <array>
#include <cstdint>

namespace quelin::monitor {

// What the pitch input view keeps between drawing passes. The main thread owns all of it: the
// display thread only asks the main thread to draw, and the receive side writes none of it.
struct PitchViewState {
  static constexpr std::size_t kHistoryLength = 16;

  // 1 while the time base is "1s/div": the frequency shown is the average of 16 frames.
  std::uint32_t averageFrequency = 1;
  // Columns per vertical grid division, and columns since the last vertical grid line.
  std::uint32_t gridPeriod = 100;
  std::uint32_t gridCounter = 99;
  // The roll view's place in the column ring and in the bitmap.
  std::uint32_t pitchColumnReadPos = 0;
  int pitchColumnX = 0;
  int lastPitchColumn = 0;
  // The last 16 audio frequencies in Hz.
  std::array<float, kHistoryLength> frequencyHistory{};
  std::uint32_t frequencyHistoryPos = 0;
};

// The time bases of "Horizontal Scale", by index ("1s/div", "50ms/div", "5ms/div",
// "0.5ms/div"): the rate the instrument is asked for, and the view's grid period.
inline constexpr std::size_t kTimeBaseCount = 4;
inline constexpr std::array<std::uint32_t, kTimeBaseCount> kGridPeriods{100, 111, 111, 111};

// Takes over the grid period and the averaging of time base `index` (0..3); other indices
// change nothing.
void selectTimeBase(PitchViewState& view, int index);

}  // namespace quelin::monitor
