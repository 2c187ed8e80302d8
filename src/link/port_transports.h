#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/byte_line.h"
#include "link/midi_pair.h"
#include "link/serial_line.h"
#include "link/session_state.h"
#include "model/platform.h"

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

// Opens the built-in demo instrument's line. The front ends hand one in (the emulator lives
// outside the core); without it the list has no demo entry.
using DemoLineFactory = std::function<std::unique_ptr<ByteLine>()>;

// The real machine: its serial devices, its MIDI service and the demo instrument if given.
class SystemTransports : public PortTransports {
 public:
  explicit SystemTransports(DemoLineFactory demo = {}) : demo_(std::move(demo)) {}

  std::vector<std::string> midiDevices() override;
  std::vector<std::string> serialDevices() override;
  bool hasDemo() const override { return static_cast<bool>(demo_); }

  SerialOpenResult openSerial(const std::string& path) override;
  MidiOpenResult openMidi(const std::string& device, bool findInputFirst, SessionState& state, Clock& clock) override;
  std::unique_ptr<ByteLine> openDemo() override;

 private:
  MidiService midi_;
  DemoLineFactory demo_;
};

}  // namespace quelin
