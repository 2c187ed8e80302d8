#include "sim/factory_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quelin::sim {

namespace {

constexpr std::size_t kShapes = 6;
constexpr double kFullScale = 4095.0;

// One period of each shape for a phase in [0, 1), in [-1, 1].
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
// A distortion table maps the input (-1 .. 1 across the table) to the output.
double softClip(double phase) {
  return std::tanh(3 * (2 * phase - 1)) / std::tanh(3.0);
}

using Shape = double (*)(double);
constexpr std::array<Shape, kShapes> kShapeOf{sine, triangle, saw, square, harmonics, softClip};

}  // namespace

std::vector<std::int16_t> factoryTable(std::size_t table) {
  const Shape shape = kShapeOf[table % kShapes];
  const double periods = static_cast<double>(1 + table / kShapes);
  std::vector<std::int16_t> values(kTableValues);
  for (std::size_t i = 0; i < kTableValues; ++i) {
    const double position = periods * static_cast<double>(i) / kTableValues;
    const double value = std::round(kFullScale * shape(position - std::floor(position)));
    values[i] = static_cast<std::int16_t>(std::clamp(value, double{kTableMin}, double{kTableMax}));
  }
  return values;
}

}  // namespace quelin::sim
