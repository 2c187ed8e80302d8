/*
 * Keeps a width-by-height grid of ARGB pixels in one row-major vector. Drawing calls clip to the
 * grid and count changes in revision_.
 */
#include "model/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace quelin {

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill.argb()) {}

std::uint32_t Canvas::pixel(int x, int y) const {
  return inside(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : 0;
}

void Canvas::fill(Color color) {
  std::fill(pixels_.begin(), pixels_.end(), color.argb());
  ++revision_;
}

void Canvas::setPixel(int x, int y, Color color) {
  if (inside(x, y)) {
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color.argb();
    ++revision_;
  }
}

void Canvas::fillRect(int left, int top, int right, int bottom, Color color) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  for (int y = top; y < bottom; ++y) {
    // max(left, right) turns an inverted or fully clipped span into an empty one rather than a
    // reversed one.
    std::fill(rowData(y) + left, rowData(y) + std::max(left, right), color.argb());
  }
  ++revision_;
}

void Canvas::line(int x0, int y0, int x1, int y1, Color color) {
  // Bresenham; the end point itself is not drawn.
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // From (0,0) to (3,1) this plots (0,0), (1,0) and (2,1) and stops at (3,1) without plotting it.
  // Equal end points draw nothing. Points off the grid are skipped while the stepping goes on.
  while (x0 != x1 || y0 != y1) {
    if (inside(x0, y0)) {
      pixels_[static_cast<std::size_t>(y0) * width_ + x0] = color.argb();
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  ++revision_;
}

}  // namespace quelin
