#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/platform.h"
#include "app/session_state.h"
#include "link/byte_line.h"
#include "link/midi_pair.h"
#include "link/serial_line.h"

namespace quelin {

// The machine's ports as the port manager sees them. This base is a machine without any port
// (nothing listed, every open fails); SystemTransports is the real machine, and tests put their
// own lines and MIDI pairs here.
class PortTransports {
 public:
  virtual ~PortTransports() = default;

  virtual std::vector<std::string> midiDevices() { return {}; }
  virtual std::vector<std::string> serialDevices() { return {}; }
  virtual bool hasDemo() const { return false; }

  virtual SerialOpenResult openSerial(const std::string&) { return {nullptr, SerialError::AbsentOrBusy, {}}; }
  virtual MidiOpenResult openMidi(const std::string&, bool, SessionState&, Clock&) {
    return {nullptr, MidiError::OutputAbsentOrBusy};
  }
  virtual std::unique_ptr<ByteLine> openDemo() { return nullptr; }
};

// The real machine: its serial devices, its MIDI service and the built-in demo instrument.
class SystemTransports : public PortTransports {
 public:
  std::vector<std::string> midiDevices() override;
  std::vector<std::string> serialDevices() override;
  bool hasDemo() const override { return true; }

  SerialOpenResult openSerial(const std::string& path) override;
  MidiOpenResult openMidi(const std::string& device, bool findInputFirst, SessionState& state, Clock& clock) override;
  std::unique_ptr<ByteLine> openDemo() override;

 private:
  MidiService midi_;
};

}  // namespace quelin
