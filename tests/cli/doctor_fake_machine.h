#pragma once

#include <sys/sysmacros.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cli/doctor_facts.h"
#include "link/demo_port_name.h"

namespace quelin::testing {

// A machine made up for the doctor's checks. By default all is well: one FTDI adapter at
// /dev/ttyUSB0 in group dialout, which the user is in; the ALSA sequencer; that adapter saved.
struct FakeMachine : cli::DoctorFacts {
  static constexpr uid_t kUser = 1000;
  static constexpr gid_t kDialout = 20;
  static constexpr gid_t kAudio = 29;
  static constexpr pid_t kSelf = 700;
  static inline const std::string kAdapter = "/dev/ttyUSB0";
  static inline const std::string kAdapterLink = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0";
  static inline const dev_t kAdapterDevice = makedev(188, 0);

  static cli::PathFacts node(dev_t device, gid_t group, const std::string& groupName, mode_t permissions) {
    cli::PathFacts facts;
    facts.exists = true;
    facts.characterDevice = true;
    facts.serialLine = true;
    facts.device = device;
    facts.ownerName = "root";
    facts.group = group;
    facts.groupName = groupName;
    facts.permissions = permissions;
    return facts;
  }

  FakeMachine() {
    usbDevices = {kAdapter};
    links = {{kAdapterLink, kAdapter}};
    nodes[kAdapter] = node(kAdapterDevice, kDialout, "dialout", 0660);
    nodes[kAdapterLink] = nodes[kAdapter];
    cli::PathFacts sequencer = node(makedev(116, 1), kAudio, "audio", 0660);
    sequencer.serialLine = false;
    nodes["/dev/snd/seq"] = sequencer;
    account = {kUser, "ada", {kUser, kDialout, kAudio}, {kUser, kDialout, kAudio}};
    midi = MidiApi::Alsa;
    saved = kAdapter;
    entries = {kAdapter, kDemoPortName};
  }

  // The adapter unplugged: gone from /dev, the by-id links and the port list.
  void unplugAdapter() {
    usbDevices.clear();
    links.clear();
    nodes.erase(kAdapter);
    nodes.erase(kAdapterLink);
    entries.erase(std::remove(entries.begin(), entries.end(), kAdapter), entries.end());
  }
  // No ALSA sequencer and no JACK server.
  void removeMidiService() {
    nodes.erase("/dev/snd/seq");
    midi.reset();
  }

  std::vector<std::string> serialDevices() override { return usbDevices; }
  std::vector<std::pair<std::string, std::string>> serialDeviceLinks() override { return links; }
  cli::PathFacts statPath(const std::string& path) override {
    const auto found = nodes.find(path);
    return found != nodes.end() ? found->second : cli::PathFacts{};
  }
  cli::OpenTrial tryOpen(const std::string& path) override {
    opened.push_back(path);
    const auto found = trials.find(path);
    return found != trials.end() ? found->second : cli::OpenTrial{};
  }
  cli::UserFacts user() override { return account; }
  std::vector<cli::ProcessFacts> processes() override { return table; }
  pid_t ownPid() override { return kSelf; }
  std::optional<MidiApi> midiService() override { return midi; }
  std::string savedPort() override { return saved; }
  std::vector<std::string> portList() override { return entries; }

  std::vector<std::string> usbDevices;
  std::vector<std::pair<std::string, std::string>> links;
  std::map<std::string, cli::PathFacts> nodes;
  std::map<std::string, cli::OpenTrial> trials;  // a path not here opens
  cli::UserFacts account;
  std::vector<cli::ProcessFacts> table;
  std::optional<MidiApi> midi;
  std::string saved;
  std::vector<std::string> entries;
  std::vector<std::string> opened;  // every path tried, in order
};

}  // namespace quelin::testing
