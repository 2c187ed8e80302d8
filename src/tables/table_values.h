#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quelin {

// One waveform/distortion table: 4096 signed 13-bit values, as the instrument keeps it.
inline constexpr std::size_t kTableSize = 4096;
inline constexpr std::int16_t kTableMinValue = -4096;
inline constexpr std::int16_t kTableMaxValue = 4095;

using TableValues = std::array<std::int16_t, kTableSize>;

}  // namespace quelin
