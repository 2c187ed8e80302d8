/*
 * Builds the doctor's serial device lines. It lists the USB adapters, and adds the port in
 * question when that port is a device not among them. For each device it tries an open, finds
 * which processes hold the same device number, and turns the outcome into one line. troubleOf
 * picks the cause from the trial's errno and the holders. verdictForDeviceTrouble weighs that
 * cause, so trouble on the device the port uses fails while trouble elsewhere may only warn.
 * Links, user facts and the process table are read once per run.
 */
#include "cli/doctor_device_checks.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "cli/device_access_advice.h"

namespace quelin::cli {

namespace {

struct DeviceToCheck {
  std::string path;
  PathFacts node;
};

// The port is matched by device number rather than by path, so a port named through another node
// of the same device is not listed twice.
std::vector<DeviceToCheck> devicesToCheck(DoctorFacts& facts, const std::vector<std::string>& usbDevices,
                                          const PortInQuestion& port) {
  std::vector<DeviceToCheck> devices;
  bool portListed = false;
  for (const std::string& path : usbDevices) {
    devices.push_back({path, facts.statPath(path)});
    portListed = portListed || (port.device && devices.back().node.device == *port.device);
  }
  // A pseudo-terminal, a built-in UART or an adapter under another name.
  if (port.family == PortFamily::Device && port.device && !portListed) {
    devices.push_back({port.name, facts.statPath(port.name)});
  }
  return devices;
}

// The path, and the name udev's by-id link gives the device, which tells adapters apart.
std::string deviceLabel(const std::string& path, const std::vector<std::pair<std::string, std::string>>& links) {
  // The first by-id link whose target equals the path as text gives the label. For example,
  // /dev/ttyUSB0 with a link .../by-id/usb-A leading to it becomes "/dev/ttyUSB0 (usb-A)". Without
  // a matching link the bare path is used.
  for (const auto& [link, target] : links) {
    if (target == path) {
      return path + " (" + std::filesystem::path(link).filename().string() + ")";
    }
  }
  return path;
}

// A process is listed once however many descriptors it holds on the device, because the inner loop
// stops at the first match.
std::vector<ProcessFacts> holdersOf(dev_t device, const std::vector<ProcessFacts>& processes, pid_t ownPid) {
  std::vector<ProcessFacts> holders;
  for (const ProcessFacts& process : processes) {
    // This program's own trial open is over by now; a test harness that holds the device is
    // not what the user asks about.
    if (process.pid == ownPid) {
      continue;
    }
    for (const dev_t held : process.openDevices) {
      if (held == device) {
        holders.push_back(process);
        break;
      }
    }
  }
  return holders;
}

// "process 1234 (minicom)", "processes 1234 (minicom), 1302 (screen)".
std::string processesText(const std::vector<ProcessFacts>& processes) {
  std::string text = processes.size() == 1 ? "process " : "processes ";
  for (std::size_t i = 0; i < processes.size(); ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(processes[i].pid) + " (" + processes[i].name + ")";
  }
  return text;
}

// "process 1234 (minicom) has it open", "quit that program first": in the plural for several.
std::string holdersHaveIt(const std::vector<ProcessFacts>& holders) {
  return processesText(holders) + (holders.size() == 1 ? " has it open" : " have it open");
}
std::string quitThem(const std::vector<ProcessFacts>& holders) {
  return holders.size() == 1 ? "quit that program first" : "quit those programs first";
}

std::string errorText(int error) {
  return std::generic_category().message(error);
}

struct DeviceState {
  std::string path;
  std::string label;
  PathFacts node;
  OpenTrial trial;
  std::vector<ProcessFacts> holders;
};

// What is wrong with a device and what to do, after "serial device LABEL: "; empty when nothing is.
std::string troubleOf(const DeviceState& device, const UserFacts& user) {
  // error() reports the access(2) failure before the open's. With error 0 the device counts as
  // fine only when no process holds it.
  const int error = device.trial.error();
  if (error == 0) {
    if (device.holders.empty()) {
      return {};
    }
    return "readable and writable, but " + holdersHaveIt(device.holders) + ": " + quitThem(device.holders) +
           " - programs that share a line take each other's replies";
  }
  if (error == EACCES || error == EPERM) {
    return "not readable and writable for you - " + deniedAccessAdvice(device.path, device.node, user);
  }
  if (error == EBUSY) {
    // The terminal's exclusive mode (TIOCEXCL) refuses every other open.
    if (device.holders.empty()) {
      return "in exclusive use by a program that is not yours (sudo fuser -v " + device.path +
             " names it): quit that program first";
    }
    return "in exclusive use by " + processesText(device.holders) + ": " + quitThem(device.holders);
  }
  // These three errors mean the node is present but nothing answers behind it; the advice is to
  // replug the adapter.
  if (error == ENOENT || error == ENODEV || error == ENXIO) {
    return "no device answers behind it (" + errorText(error) + "): plug the adapter in again";
  }
  // Any other errno is named, with no advice.
  return "cannot be opened (" + errorText(error) + ")";
}

DoctorLine deviceLine(const DeviceState& device, const UserFacts& user, const PortInQuestion& port) {
  const std::string trouble = troubleOf(device, user);
  if (trouble.empty()) {
    return {Verdict::Ok, "serial device " + device.label + ": readable and writable, open in no other program"};
  }
  // Each problem line takes its weight from the port in question: the same problem is a failure on
  // the port's own device and may be only a warning on another device.
  return {verdictForDeviceTrouble(port, device.node.device), "serial device " + device.label + ": " + trouble};
}

// Fail only when the port in question is a device port that is not present. A present device port
// gets a Note, and MIDI, demo and other ports get a Note or a Warn.
DoctorLine noDeviceLine(const PortInQuestion& port) {
  return {verdictForMissingWay(port, PortFamily::Device),
          "no USB serial device found (/dev/ttyUSB*, /dev/ttyACM*): plug the instrument in (a MIDI connection "
          "needs none)"};
}

}  // namespace

std::vector<DoctorLine> checkSerialDevices(DoctorFacts& facts, const PortInQuestion& port) {
  std::vector<DoctorLine> lines;
  const std::vector<std::string> usbDevices = facts.serialDevices();
  const std::vector<DeviceToCheck> devices = devicesToCheck(facts, usbDevices, port);
  // This line depends on the USB list alone, so it still appears when a non-USB port device is
  // checked below.
  if (usbDevices.empty()) {
    lines.push_back(noDeviceLine(port));
  }
  if (devices.empty()) {
    return lines;
  }
  // Read once here and shared by every device in the loop below.
  const auto links = facts.serialDeviceLinks();
  const UserFacts user = facts.user();
  const std::vector<ProcessFacts> processes = facts.processes();
  const pid_t ownPid = facts.ownPid();
  for (const DeviceToCheck& device : devices) {
    // Each device gets its own trial open, and its holders are found by the device number that
    // stat gave.
    const DeviceState state{device.path, deviceLabel(device.path, links), device.node, facts.tryOpen(device.path),
                            holdersOf(device.node.device, processes, ownPid)};
    lines.push_back(deviceLine(state, user, port));
  }
  return lines;
}

}  // namespace quelin::cli
