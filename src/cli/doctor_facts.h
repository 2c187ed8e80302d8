#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/midi_names.h"

namespace quelin::cli {

// What stat tells of a path (links followed), with the names the user and group databases give.
struct PathFacts {
  bool exists = false;
  bool characterDevice = false;
  // A serial line or a pseudo-terminal by the kernel's tty driver table: the only devices the
  // program opens as a port, and so the only ones the doctor tries (opening some other device,
  // a watchdog say, can set it going).
  bool serialLine = false;
  dev_t device = 0;  // the device the node stands for (st_rdev)
  uid_t owner = 0;
  gid_t group = 0;
  std::string ownerName;  // empty when the database has no name for it
  std::string groupName;
  mode_t permissions = 0;  // the nine rwx bits
  // An access list beyond the mode bits, as udev's "uaccess" tag sets on the devices of the
  // user at the machine's screen.
  bool hasAccessList = false;
  std::vector<uid_t> accessListUsers;  // the users the access list lets read and write
};

// What came of trying a path for reading and writing: 0 or the errno of each step.
struct OpenTrial {
  int accessError = 0;  // access(2) for reading and writing
  int openError = 0;    // a real open, tried only when access(2) allowed it

  // The first step that failed, 0 when the path opened.
  int error() const { return accessError != 0 ? accessError : openError; }
};

struct UserFacts {
  uid_t uid = 0;
  std::string name;
  std::vector<gid_t> sessionGroups;  // the groups this process runs with
  std::vector<gid_t> accountGroups;  // the groups the account has now: a new log-in gets these
};

struct ProcessFacts {
  pid_t pid = 0;
  std::string name;                // its command name (/proc/PID/comm)
  std::vector<dev_t> openDevices;  // the character devices it holds open
};

// The machine as `quelinctl doctor` sees it. The checks ask only this, so that which lines they
// give, and which of them block, can be tried on any machine the tests make up.
class DoctorFacts {
 public:
  virtual ~DoctorFacts() = default;

  // USB serial adapters and USB modems (/dev/ttyUSB*, /dev/ttyACM*), in name order.
  virtual std::vector<std::string> serialDevices() = 0;
  // The friendlier names udev gives them: each link in /dev/serial/by-id with the device path
  // it leads to.
  virtual std::vector<std::pair<std::string, std::string>> serialDeviceLinks() = 0;
  virtual PathFacts statPath(const std::string& path) = 0;
  // Tries the path for reading and writing without changing anything about it; asked only of
  // serial lines and of the MIDI sequencer.
  virtual OpenTrial tryOpen(const std::string& path) = 0;
  virtual UserFacts user() = 0;
  // The processes this user may look into (other users' open files are hidden from it).
  virtual std::vector<ProcessFacts> processes() = 0;
  virtual pid_t ownPid() = 0;
  // The MIDI service the program would use now, if any; asking starts no server.
  virtual std::optional<MidiApi> midiService() = 0;
  // The port the window saved; empty when there is none.
  virtual std::string savedPort() = 0;
  // The port list, as `quelinctl ports` prints it.
  virtual std::vector<std::string> portList() = 0;
};

}  // namespace quelin::cli
