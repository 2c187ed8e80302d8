#include "sim/factory_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quelin::sim {

namespace {

constexpr std::size_t kShapes = 6;
constexpr double kFullScale = 4095.0;
// The gentlest distortion curve's drive; each later one adds as much again.
constexpr double kDriveStep = 1.5;

// One period of each waveform for a phase in [0, 1), in [-1, 1].
double sine(double phase) {
  return std::sin(2 * std::numbers::pi * phase);
}
double triangle(double phase) {
  return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
}
double saw(double phase) {
  return 2 * phase - 1;
}
double square(double phase) {
  return phase < 0.5 ? 1 : -1;
}
double harmonics(double phase) {
  return (sine(phase) + sine(3 * phase) / 3 + sine(5 * phase) / 5) / 1.2;
}

using Waveform = double (*)(double);
constexpr std::array<Waveform, kShapes - 1> kWaveforms{sine, triangle, saw, square, harmonics};

// A distortion table maps the input (-1 .. 1 across the table) to the output: a transfer curve
// that rises through the middle and flattens towards both ends, more sharply the higher the
// drive. It is one curve, never repeated: a repeat would jump back at its seam.
double softClip(double position, double drive) {
  return std::tanh(drive * (2 * position - 1)) / std::tanh(drive);
}

double shapeAt(std::size_t table, double position) {
  const auto repeat = static_cast<double>(1 + table / kShapes);
  const std::size_t shape = table % kShapes;
  if (shape == kWaveforms.size()) {
    return softClip(position, kDriveStep * repeat);
  }
  const double phase = repeat * position;
  return kWaveforms[shape](phase - std::floor(phase));
}

}  // namespace

std::vector<std::int16_t> factoryTable(std::size_t table) {
  std::vector<std::int16_t> values(kTableValues);
  for (std::size_t i = 0; i < kTableValues; ++i) {
    const double position = static_cast<double>(i) / kTableValues;
    const double value = std::round(kFullScale * shapeAt(table, position));
    values[i] = static_cast<std::int16_t>(std::clamp(value, double{kTableMin}, double{kTableMax}));
  }
  return values;
}

}  // namespace quelin::sim
