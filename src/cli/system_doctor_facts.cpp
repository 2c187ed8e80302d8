/*
 * Gathers facts about this machine for the doctor checks from /dev, /proc, the passwd and group
 * databases, extended attributes and the settings file. statPath decides whether a character
 * device is a serial line using the tty driver table, which the constructor reads once. tryOpen
 * tests access first and only then opens without blocking. processes and portList are computed on
 * their first call and kept in members, so every later call returns that same snapshot.
 */
#include "cli/system_doctor_facts.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "cli/access_list.h"
#include "demo/demo_port.h"
#include "link/midi_pair.h"
#include "link/port_manager.h"
#include "link/serial_discovery.h"
#include "link/tty_drivers.h"
#include "model/file_descriptor.h"
#include "model/ini_settings.h"
#include "model/platform.h"

namespace quelin::cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSerialLinks = "/dev/serial/by-id";
constexpr const char* kProcesses = "/proc";
constexpr const char* kAccessListAttribute = "system.posix_acl_access";

// Only the file name is tested: "/dev/ttyUSB0" and "/dev/ttyACM1" pass, "/dev/ttyS0" does not.
// rfind at position 0 acts as a prefix test.
bool isUsbSerial(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0;
}

// Empty when the uid has no passwd entry. The name is copied out at once, before another lookup
// can reuse the static result.
std::string userName(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr ? entry->pw_name : "";
}

std::string groupName(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  return entry != nullptr ? entry->gr_name : "";
}

// A size query with a null buffer comes first. A missing attribute or any error gives an empty
// string, which statPath reads as no access list.
std::string accessListOf(const std::string& path) {
  const ssize_t size = ::getxattr(path.c_str(), kAccessListAttribute, nullptr, 0);
  if (size <= 0) {
    return {};
  }
  std::string stored(static_cast<std::size_t>(size), '\0');
  const ssize_t read = ::getxattr(path.c_str(), kAccessListAttribute, stored.data(), stored.size());
  // The attribute can change between the two calls; a failed second read leaves an empty string
  // rather than a buffer of zeros.
  stored.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return stored;
}

// getgroups(0, nullptr) returns only the count. The effective gid is appended because the
// supplementary list need not contain it, so the result may hold it twice.
std::vector<gid_t> sessionGroups() {
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
  const int got = groups.empty() ? 0 : ::getgroups(count, groups.data());
  groups.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  groups.push_back(::getegid());
  return groups;
}

// The groups a new log-in of the account would have, from the databases.
std::vector<gid_t> accountGroups(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  if (entry == nullptr) {
    return {};
  }
  const std::string name = entry->pw_name;
  const gid_t primary = entry->pw_gid;
  // Starts with room for 64 groups. When getgrouplist fails it sets count to the number needed,
  // the buffer is resized and the call repeated. If that fails too, only the primary group is
  // returned.
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (::getgrouplist(name.c_str(), primary, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));  // count now tells how many there are
    if (::getgrouplist(name.c_str(), primary, groups.data(), &count) < 0) {
      return {primary};
    }
  }
  groups.resize(static_cast<std::size_t>(count));
  return groups;
}

// A missing or unreadable file gives an empty string, which processes() takes to mean the process
// has gone.
std::string firstLineOf(const fs::path& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

// The character devices a process holds open. The links are read first, so that sockets, pipes
// and files cost no stat; a process of another user cannot be looked into and holds nothing here.
std::vector<dev_t> openDevicesOf(const fs::path& processDir) {
  std::vector<dev_t> devices;
  std::error_code error;
  for (const auto& fd : fs::directory_iterator(processDir / "fd", error)) {
    std::error_code linkError;
    const fs::path target = fs::read_symlink(fd.path(), linkError);
    if (linkError || target.string().rfind("/dev/", 0) != 0) {
      continue;
    }
    struct stat node {};
    // stat follows the fd link to the node itself; st_rdev is the device number, the same value
    // statPath stores in PathFacts::device.
    if (::stat(fd.path().c_str(), &node) == 0 && S_ISCHR(node.st_mode)) {
      devices.push_back(node.st_rdev);
    }
  }
  return devices;
}

// Only all-digit entries of /proc are processes, so "self" and other entries are skipped.
bool isProcessId(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The driver table is read once here and shared by every statPath call.
SystemDoctorFacts::SystemDoctorFacts() : ttyDrivers_(readTtyDriversTable()) {}

SystemDoctorFacts::~SystemDoctorFacts() = default;

// Drops every listed device that is not a ttyUSB* or ttyACM* node.
std::vector<std::string> SystemDoctorFacts::serialDevices() {
  std::vector<std::string> devices = listSerialDevices();
  devices.erase(
      std::remove_if(devices.begin(), devices.end(), [](const std::string& path) { return !isUsbSerial(path); }),
      devices.end());
  return devices;
}

std::vector<std::pair<std::string, std::string>> SystemDoctorFacts::serialDeviceLinks() {
  std::vector<std::pair<std::string, std::string>> links;
  std::error_code error;
  // If the by-id folder is absent, error is set and the loop yields no links. Links whose target
  // cannot be resolved are skipped, and the pairs are then sorted by link path.
  for (const auto& entry : fs::directory_iterator(kSerialLinks, error)) {
    std::error_code resolveError;
    const fs::path target = fs::canonical(entry.path(), resolveError);
    if (!resolveError) {
      links.emplace_back(entry.path().string(), target.string());
    }
  }
  std::sort(links.begin(), links.end());
  return links;
}

PathFacts SystemDoctorFacts::statPath(const std::string& path) {
  PathFacts facts;
  struct stat node {};
  // A path that cannot be stat'ed gives default PathFacts, with exists false.
  if (::stat(path.c_str(), &node) != 0) {
    return facts;
  }
  facts.exists = true;
  facts.characterDevice = S_ISCHR(node.st_mode);
  facts.serialLine = facts.characterDevice && isSerialTty(node.st_rdev, ttyDrivers_);
  facts.device = node.st_rdev;
  facts.owner = node.st_uid;
  facts.group = node.st_gid;
  facts.ownerName = userName(node.st_uid);
  facts.groupName = groupName(node.st_gid);
  // Only the nine permission bits are kept: mode 020660 for a character device gives 0660.
  facts.permissions = node.st_mode & 0777;
  const std::string accessList = accessListOf(path);
  facts.hasAccessList = !accessList.empty();
  facts.accessListUsers = readWriteUsersOfAccessList(accessList);
  return facts;
}

OpenTrial SystemDoctorFacts::tryOpen(const std::string& path) {
  // access() checks the real uid, so a missing permission is reported as the first errno without
  // any open. The second field holds the open's errno, or zero when the open succeeded.
  if (::access(path.c_str(), R_OK | W_OK) != 0) {
    return {errno, 0};
  }
  // No controlling terminal, no wait for a modem's carrier, no settings touched; closed at once.
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  // errno is read inside the return expression, before the descriptor goes out of scope.
  return {0, fd.get() < 0 ? errno : 0};
}

UserFacts SystemDoctorFacts::user() {
  const uid_t uid = ::getuid();
  return {uid, userName(uid), sessionGroups(), accountGroups(uid)};
}

// The first call scans /proc; later calls return the kept table, even if processes have started or
// ended since.
std::vector<ProcessFacts> SystemDoctorFacts::processes() {
  if (processes_) {
    return *processes_;
  }
  std::vector<ProcessFacts> table;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kProcesses, error)) {
    const std::string name = entry.path().filename().string();
    if (!isProcessId(name)) {
      continue;
    }
    const std::string command = firstLineOf(entry.path() / "comm");
    if (command.empty()) {
      continue;  // gone meanwhile
    }
    // The pid comes from the directory name, which isProcessId has already limited to digits.
    table.push_back({static_cast<pid_t>(std::stol(name)), command, openDevicesOf(entry.path())});
  }
  // Sorted by pid, because directory order is unspecified.
  std::sort(table.begin(), table.end(), [](const ProcessFacts& a, const ProcessFacts& b) { return a.pid < b.pid; });
  processes_ = table;
  return table;
}

pid_t SystemDoctorFacts::ownPid() {
  return ::getpid();
}

std::optional<MidiApi> SystemDoctorFacts::midiService() {
  return MidiService::availableApi();
}

// Reads the settings file again on every call, unlike the kept port list.
std::string SystemDoctorFacts::savedPort() {
  return IniSettings(IniSettings::defaultPath()).read(kCommunicationPortKey);
}

std::vector<std::string> SystemDoctorFacts::portList() {
  if (!portList_) {
    // Built once, with this object's clock and a demo instrument; every later call returns the
    // kept list.
    portList_ = makeSystemPortManager(clock_, demoInstrument(clock_))->listEntries();
  }
  return *portList_;
}

}  // namespace quelin::cli
