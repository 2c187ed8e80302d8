#include "cli/device_access_advice.h"

#include <sys/stat.h>

#include <algorithm>

namespace quelin::cli {

namespace {

constexpr gid_t kRootGroup = 0;
// What a rule for the adapter's udev device says, for those who cannot or would not use a group.
constexpr const char* kUdevRuleAdvice =
    "install the quelin-center package, whose udev rule gives USB serial adapters to the logged-in user, or add a "
    "udev rule that does (TAG+=\"uaccess\") or gives it to group dialout (GROUP=\"dialout\", MODE=\"0660\")";

template <typename Id>
bool contains(const std::vector<Id>& ids, Id id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string groupText(const PathFacts& node) {
  return node.groupName.empty() ? std::to_string(node.group) : node.groupName;
}

std::string ownerText(const PathFacts& node) {
  return node.ownerName.empty() ? std::to_string(node.owner) : node.ownerName;
}

std::string groupAdvice(const std::string& path, const PathFacts& node, const UserFacts& user) {
  const std::string group = groupText(node);
  if (contains(user.sessionGroups, node.group)) {
    // The mode bits allow it, so an access list's mask must be what refuses it.
    return "it is refused although you are in its group " + group + ": see its access list (getfacl " + path + ")";
  }
  if (contains(user.accountGroups, node.group)) {
    // A process keeps the groups of the log-in it comes from.
    return "it belongs to group " + group + ", which your account joined after this session began: log out and in " +
           "(or run: newgrp " + group + ")";
  }
  return "it belongs to group " + group + ", which you are not in: sudo usermod -aG " + group +
         " $USER, then log out and in";
}

}  // namespace

std::string permissionText(mode_t permissions) {
  const char* const letters = "rwx";
  std::string text(9, '-');
  for (int bit = 0; bit < 9; ++bit) {
    if ((permissions & (0400u >> bit)) != 0) {
      text[static_cast<std::size_t>(bit)] = letters[bit % 3];
    }
  }
  return text;
}

std::string deniedAccessAdvice(const std::string& path, const PathFacts& node, const UserFacts& user) {
  const mode_t groupReadWrite = S_IRGRP | S_IWGRP;
  // Joining the group is the usual way; the administrators' group is no way at all.
  if ((node.permissions & groupReadWrite) == groupReadWrite && node.group != kRootGroup) {
    return groupAdvice(path, node, user);
  }
  if (node.hasAccessList && !node.accessListUsers.empty() && !contains(node.accessListUsers, user.uid)) {
    return "its access list gives it to another user (udev gives it to the one at the machine's screen): use it " +
           std::string("from that session, or ") + kUdevRuleAdvice;
  }
  return "it is " + permissionText(node.permissions) + " for " + ownerText(node) + ":" + groupText(node) +
         " and no access list gives it to you: " + kUdevRuleAdvice;
}

}  // namespace quelin::cli
