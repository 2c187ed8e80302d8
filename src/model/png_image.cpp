/*
 * Builds a PNG file in memory. encodePng writes the signature, then an IHDR chunk with the size
 * and format. Next comes one IDAT chunk, which holds the scanlines wrapped in a zlib stream of
 * stored blocks, and last an empty IEND chunk. putChunk frames every chunk with its length and a
 * pngCrc checksum.
 */
#include "model/png_image.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quelin {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr char kNoFilter = 0;
// A stored block holds at most 65535 bytes.
constexpr std::size_t kLongestStoredBlock = 0xFFFF;
constexpr std::uint32_t kAdlerModulus = 65521;

// Entry n is n passed through eight shift-and-xor steps of the reflected CRC-32 polynomial, so
// pngCrc can take in a whole byte per table lookup.
std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) {
      c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    table[n] = c;
  }
  return table;
}

// Most significant byte first: 0x0000000D appends 00 00 00 0D.
void putBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += static_cast<char>((value >> shift) & 0xFF);
  }
}

// The length field counts the data only, while the CRC covers the type and the data but not the
// length, so an empty chunk such as IEND takes 12 bytes.
void putChunk(std::string& out, std::string_view type, std::string_view data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out += type;
  out += data;
  putBigEndian(out, pngCrc(std::string_view(out).substr(typeStart)));
}

// The sums start at 1 and 0 and are reduced after every byte, so neither can overflow. A single
// byte 0x01 gives a = 2, b = 2 and so 0x00020002.
std::uint32_t adler32(std::string_view bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char byte : bytes) {
    a = (a + static_cast<std::uint8_t>(byte)) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  return b << 16 | a;
}

// A zlib stream of stored (uncompressed) blocks.
std::string storedZlib(std::string_view raw) {
  std::string out{"\x78\x01", 2};
  std::size_t offset = 0;
  // The do-while emits at least one block, so empty input still yields one final block of length
  // 0. Input of 70000 bytes gives a block of 65535 and then a final block of 4465.
  do {
    const std::size_t length = std::min(kLongestStoredBlock, raw.size() - offset);
    const bool last = offset + length == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    const auto length16 = static_cast<std::uint16_t>(length);
    const auto complement = static_cast<std::uint16_t>(~length16);
    out += static_cast<char>(length16 & 0xFF);
    out += static_cast<char>(length16 >> 8);
    out += static_cast<char>(complement & 0xFF);
    out += static_cast<char>(complement >> 8);
    out += raw.substr(offset, length);
    offset += length;
  } while (offset < raw.size());
  putBigEndian(out, adler32(raw));
  return out;
}

// Each row: its filter byte, then red, green and blue of every pixel.
std::string scanlines(int width, int height, std::span<const std::uint32_t> pixels) {
  std::string raw;
  // pixels must hold at least width * height entries, read row by row. A 2 x 1 image gives 1 + 6 =
  // 7 bytes.
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw += kNoFilter;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
      raw += static_cast<char>((pixel >> 16) & 0xFF);
      raw += static_cast<char>((pixel >> 8) & 0xFF);
      raw += static_cast<char>(pixel & 0xFF);
    }
  }
  return raw;
}

}  // namespace

std::uint32_t pngCrc(std::string_view bytes) {
  // The table is built once, on the first call, and kept.
  static const std::array<std::uint32_t, 256> table = crcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

std::string encodePng(int width, int height, std::span<const std::uint32_t> pixels) {
  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(kBitDepth);
  header += static_cast<char>(kColourTypeRgb);
  header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
  std::string png{kSignature};
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", storedZlib(scanlines(width, height, pixels)));
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace quelin
