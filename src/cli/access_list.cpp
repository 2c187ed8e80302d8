/*
 * Reads a stored access list and returns the users whose named entries grant both read and write
 * once the list's mask is applied. The bytes are checked first, then read in two passes: one finds
 * the mask, and the next keeps each named user that qualifies.
 */
#include "cli/access_list.h"

#include <cstdint>

namespace quelin::cli {

namespace {

constexpr std::uint32_t kAccessListVersion = 2;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kEntrySize = 8;
constexpr std::uint16_t kNamedUserTag = 0x02;
constexpr std::uint16_t kMaskTag = 0x10;
constexpr std::uint16_t kReadWrite = 0x4 | 0x2;

// Assembles `size` bytes from `at`, the last byte first, so bytes 02 00 00 00 give 2; at + size
// must lie inside `bytes`, which the caller's length check ensures.
std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

struct Entry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id;
};

Entry entryAt(std::string_view stored, std::size_t index) {
  const std::size_t at = kHeaderSize + index * kEntrySize;
  return {static_cast<std::uint16_t>(littleEndian(stored, at, 2)),
          static_cast<std::uint16_t>(littleEndian(stored, at + 2, 2)), littleEndian(stored, at + 4, 4)};
}

}  // namespace

std::vector<uid_t> readWriteUsersOfAccessList(std::string_view stored) {
  if (stored.size() < kHeaderSize || (stored.size() - kHeaderSize) % kEntrySize != 0 ||
      littleEndian(stored, 0, 4) != kAccessListVersion) {
    return {};
  }
  const std::size_t count = (stored.size() - kHeaderSize) / kEntrySize;
  // With no mask entry the mask is read and write and limits nothing; with several mask entries,
  // the last one wins.
  std::uint16_t mask = kReadWrite;
  for (std::size_t i = 0; i < count; ++i) {
    if (const Entry entry = entryAt(stored, i); entry.tag == kMaskTag) {
      mask = entry.permissions;
    }
  }
  std::vector<uid_t> users;
  for (std::size_t i = 0; i < count; ++i) {
    const Entry entry = entryAt(stored, i);
    // Entry permissions 6 under mask 4 give 6 & 4 & 6 = 4, not 6, so that user is left out.
    if (entry.tag == kNamedUserTag && (entry.permissions & mask & kReadWrite) == kReadWrite) {
      users.push_back(static_cast<uid_t>(entry.id));
    }
  }
  return users;
}

}  // namespace quelin::cli
