#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quelin::sim {

// The waveform and distortion tables as the instrument leaves the factory: 4096 signed values
// each, in -4096 .. 4095, computed rather than stored. Table t takes one of six shapes by
// t % 6: five waveforms (sine, triangle, saw, square, a sine with its third and fifth
// harmonics) that repeat 1 + t / 6 times across the table, and a distortion curve (the input
// -1 .. 1 across the table mapped to a soft-clipped output) whose drive grows with t / 6, so
// that neighbouring tables look different in a preview.
inline constexpr std::size_t kFactoryTables = 42;
inline constexpr std::size_t kTableValues = 4096;
inline constexpr std::int16_t kTableMin = -4096;
inline constexpr std::int16_t kTableMax = 4095;

std::vector<std::int16_t> factoryTable(std::size_t table);

}  // namespace quelin::sim
