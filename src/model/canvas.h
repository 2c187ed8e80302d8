#pragma once

#include <cstdint>
#include <vector>

namespace quelin {

// A colour as red, green and blue components 0..255.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  constexpr std::uint32_t argb() const { return 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
  friend constexpr bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kLime{0, 255, 0};
// The window's own background: the colour the status panel shows while connected.
inline constexpr Color kButtonFace{240, 240, 240};
inline constexpr Color kWindowText{0, 0, 0};
inline constexpr Color kDisconnected{255, 144, 144};
}  // namespace colors

// A 32-bit pixel surface owned by the core (paint boxes, images and the pitch drawing area).
// Pixels are 0xAARRGGBB, row 0 at the top.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, Color fill = colors::kBlack);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  std::uint32_t pixel(int x, int y) const;
  // Bumped by every change, so that a view repaints only what changed.
  std::uint64_t revision() const { return revision_; }

  void fill(Color color);
  void setPixel(int x, int y, Color color);
  void fillRect(int left, int top, int right, int bottom, Color color);
  // A straight line from (x0, y0) to (x1, y1), end point excluded as on the original canvas.
  void line(int x0, int y0, int x1, int y1, Color color);
  std::uint32_t* rowData(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  void touch() { ++revision_; }

 private:
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::uint64_t revision_ = 0;
};

}  // namespace quelin
