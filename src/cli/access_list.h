#pragma once

#include <sys/types.h>

#include <string_view>
#include <vector>

namespace quelin::cli {

// The users a file's access list lets read and write, from the list as the kernel stores it (the
// "system.posix_acl_access" attribute: a version word, then tag, permissions and id per entry,
// little-endian). The list's mask limits every named user. Nothing for a malformed list.
std::vector<uid_t> readWriteUsersOfAccessList(std::string_view stored);

}  // namespace quelin::cli
