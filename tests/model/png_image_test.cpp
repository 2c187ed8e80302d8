/*
 * Checks encodePng by parsing its output with independent code. The parse reads the signature,
 * then chunks whose CRCs are checked, then the IDAT zlib stream unpacked from stored blocks with
 * its Adler-32 checked. The layout must be IHDR, one IDAT and IEND. Each pixel row must come back
 * as a filter byte of 0 followed by three colour bytes per pixel.
 */
#include "model/png_image.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quelin {
namespace {

// Reads the four bytes at offset at as a big-endian unsigned number, the byte order PNG uses for
// lengths and CRCs.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

struct Chunk {
  std::string type;
  std::string data;
};

// The chunks after the signature, each one's CRC checked.
std::vector<Chunk> readChunks(const std::string& png) {
  std::vector<Chunk> chunks;
  // Skips the eight-byte signature. Each chunk is a length, a four-byte type, the data and a CRC
  // over the type and data, which makes it 12 bytes longer than its length.
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = bigEndian(png, at);
    const std::string typeAndData = png.substr(at + 4, 4 + length);
    EXPECT_EQ(bigEndian(png, at + 8 + length), pngCrc(typeAndData)) << typeAndData.substr(0, 4);
    chunks.push_back({typeAndData.substr(0, 4), typeAndData.substr(4)});
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
  return chunks;
}

// The bytes of a zlib stream of stored blocks, its Adler-32 checked.
std::optional<std::string> inflateStored(const std::string& zlib) {
  std::string raw;
  // Skips the two-byte zlib header.
  std::size_t at = 2;
  bool last = false;
  while (!last && at + 5 <= zlib.size()) {
    // Bit 0 of a block header marks the last block. Bits 1 and 2 give the block type, which must
    // be zero for stored data.
    last = (zlib[at] & 1) != 0;
    if ((zlib[at] & 6) != 0) {
      return std::nullopt;  // not a stored block
    }
    const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(zlib[at + 1]) |
                                                 static_cast<std::uint8_t>(zlib[at + 2]) << 8);
    const auto complement = static_cast<std::size_t>(static_cast<std::uint8_t>(zlib[at + 3]) |
                                                     static_cast<std::uint8_t>(zlib[at + 4]) << 8);
    // A stored block's length is followed by its ones' complement, so the two XOR to 0xFFFF.
    if ((length ^ complement) != 0xFFFF) {
      return std::nullopt;
    }
    raw += zlib.substr(at + 5, length);
    at += 5 + length;
  }
  // For Adler-32, a sums the bytes starting from 1 and b sums the running values of a, both modulo
  // 65521. The result is b in the high half and a in the low half.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char byte : raw) {
    a = (a + static_cast<std::uint8_t>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  // The stream must end with its last block followed by exactly the four checksum bytes.
  if (!last || at + 4 != zlib.size() || bigEndian(zlib, at) != (b << 16 | a)) {
    return std::nullopt;
  }
  return raw;
}

TEST(PngImage, TheCrcIsPngs) {
  EXPECT_EQ(pngCrc("IEND"), 0xAE426082u);
  // 0xCBF43926 is the standard CRC-32 check value for "123456789".
  EXPECT_EQ(pngCrc("123456789"), 0xCBF43926u);
}

TEST(PngImage, APictureDecodesToItsPixels) {
  struct Case {
    int width;
    int height;
  };
  // 128 x 128 is the table preview; 200 x 120 needs two stored blocks.
  for (const Case c : {Case{1, 1}, Case{3, 2}, Case{128, 128}, Case{200, 120}}) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width * c.height));
    for (std::size_t k = 0; k < pixels.size(); ++k) {
      // The multiplication spreads the pixel values, the cast keeps the low 32 bits, and the shift
      // frees the top byte for an opaque alpha.
      pixels[k] = 0xFF000000u | static_cast<std::uint32_t>(k * 2654435761u) >> 8;
    }
    const std::string png = encodePng(c.width, c.height, pixels);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const std::vector<Chunk> chunks = readChunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    ASSERT_EQ(chunks[0].data.size(), 13u);
    EXPECT_EQ(bigEndian(chunks[0].data, 0), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(bigEndian(chunks[0].data, 4), static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x02\x00\x00\x00", 5));  // 8-bit RGB
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_EQ(chunks[2].data, "");

    const std::optional<std::string> raw = inflateStored(chunks[1].data);
    ASSERT_TRUE(raw.has_value()) << c.width << "x" << c.height;
    const std::size_t stride = 1 + 3 * static_cast<std::size_t>(c.width);
    // Each row is one filter byte plus three bytes per pixel. For 200 x 120 that is 601 x 120 =
    // 72120 bytes, more than the 65535 that one stored block can hold.
    ASSERT_EQ(raw->size(), stride * static_cast<std::size_t>(c.height));
    for (int y = 0; y < c.height; ++y) {
      EXPECT_EQ((*raw)[y * stride], '\0') << "row " << y << " filter";
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * c.width + x)];
        const std::size_t at = y * stride + 1 + 3 * static_cast<std::size_t>(x);
        const std::uint32_t rgb = static_cast<std::uint32_t>(static_cast<std::uint8_t>((*raw)[at])) << 16 |
                                  static_cast<std::uint32_t>(static_cast<std::uint8_t>((*raw)[at + 1])) << 8 |
                                  static_cast<std::uint8_t>((*raw)[at + 2]);
        // Alpha is dropped: only the low 24 bits of each pixel are written.
        ASSERT_EQ(rgb, pixel & 0xFFFFFF) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace quelin
