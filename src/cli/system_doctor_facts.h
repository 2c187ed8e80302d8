#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/doctor_facts.h"
#include "model/steady_clock.h"

namespace quelin::cli {

// The real machine for `quelinctl doctor`: /dev, /proc, the user and group databases, the MIDI
// service and the settings file. Nothing here changes anything: a device is opened for a moment
// without touching its line settings, the MIDI service is asked without starting a server. The
// port list and the process table are taken once and kept, so that all checks see one picture.
class SystemDoctorFacts : public DoctorFacts {
 public:
  SystemDoctorFacts();
  ~SystemDoctorFacts() override;

  std::vector<std::string> serialDevices() override;
  std::vector<std::pair<std::string, std::string>> serialDeviceLinks() override;
  PathFacts statPath(const std::string& path) override;
  OpenTrial tryOpen(const std::string& path) override;
  UserFacts user() override;
  std::vector<ProcessFacts> processes() override;
  pid_t ownPid() override;
  std::optional<MidiApi> midiService() override;
  std::string savedPort() override;
  std::vector<std::string> portList() override;

 private:
  SteadyClock clock_;
  std::optional<std::vector<std::string>> portList_;
  std::optional<std::vector<ProcessFacts>> processes_;
  std::string ttyDrivers_;
};

}  // namespace quelin::cli
