/*
 * Builds byte strings in the stored access-list layout and checks which user ids
 * readWriteUsersOfAccessList reports. The layout is a 4-byte version followed by 8-byte entries
 * (tag, permissions, id), all little-endian. A user counts only when both its own permissions and
 * the mask's include read (4) and write (2). Empty, truncated or other-version input yields no
 * users.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "cli/access_list.h"

namespace quelin::cli {
namespace {

struct StoredEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id;
};

// Writes the lowest byte first. For example, 1001 with size 4 becomes E9 03 00 00.
void appendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

// An access list as the kernel stores it.
std::string stored(std::initializer_list<StoredEntry> entries, std::uint32_t version = 2) {
  std::string bytes;
  appendLittleEndian(bytes, version, 4);
  for (const StoredEntry& entry : entries) {
    appendLittleEndian(bytes, entry.tag, 2);
    appendLittleEndian(bytes, entry.permissions, 2);
    appendLittleEndian(bytes, entry.id, 4);
  }
  return bytes;
}

// Tag values written into each entry. Only kUser entries carry a real id; the others use kNoId.
constexpr std::uint16_t kOwner = 0x01;
constexpr std::uint16_t kUser = 0x02;
constexpr std::uint16_t kOwningGroup = 0x04;
constexpr std::uint16_t kMask = 0x10;
constexpr std::uint16_t kOthers = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

TEST(DoctorAccessList, NamesTheUsersItLetsReadAndWrite) {
  // What udev's uaccess leaves on a device: root's rw, the seat user's rw, the group's, a mask.
  const std::string uaccess = stored({{kOwner, 6, kNoId},
                                      {kUser, 6, 1001},
                                      {kUser, 4, 1002},
                                      {kOwningGroup, 6, kNoId},
                                      {kMask, 6, kNoId},
                                      {kOthers, 0, kNoId}});
  struct Case {
    const char* what;
    std::string list;
    std::vector<uid_t> users;
  };
  const Case cases[] = {
      {"the seat user's list", uaccess, {1001}},
      {"a mask that takes the writing away", stored({{kUser, 6, 1001}, {kMask, 4, kNoId}}), {}},
      {"a mask listed before the user", stored({{kMask, 6, kNoId}, {kUser, 7, 1003}}), {1003}},
      {"no list", "", {}},
      {"another version", stored({{kUser, 6, 1001}}, 1), {}},
      {"a list cut short", stored({{kUser, 6, 1001}}).substr(0, 9), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readWriteUsersOfAccessList(c.list), c.users) << c.what;
  }
}

}  // namespace
}  // namespace quelin::cli
