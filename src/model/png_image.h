#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quelin {

// A picture as a PNG file's bytes: 8-bit RGB, rows top down, the pixels 0xAARRGGBB (alpha
// ignored) as the core's canvases keep them. The image data goes into zlib's stored blocks: the
// pictures are small, and any PNG reader takes them.
std::string encodePng(int width, int height, std::span<const std::uint32_t> pixels);

// The CRC-32 a PNG chunk ends with, over its type and data.
std::uint32_t pngCrc(std::string_view bytes);

}  // namespace quelin
