/*
 * Keeps at most one port open for the session and lists the entries a user can pick: MIDI devices
 * first, then up to ten serial devices, then the demo when available. open() dispatches on the
 * name's family to the transports, and a port that opens is recorded in state.link as pointer and
 * kind. A successful open also becomes the watched port. keepOpen() checks it once every
 * kReopenIntervalMs: a gone device is released on one check and reopened under the same name and
 * variant on a later one. closeCurrent() ends both the port and the watch.
 */
#include "link/port_manager.h"

#include "link/demo_port_name.h"
#include "link/line_port.h"

namespace quelin {

namespace {

// Serial devices beyond the tenth, in the order the transports give them, are not listed.
constexpr std::size_t kMostSerialEntries = 10;

std::string absentOrBusy(const std::string& portText) {
  return "Port " + portText + " is absent or busy!";
}

std::string serialFailureText(SerialError error, const std::string& portText) {
  switch (error) {
    case SerialError::None:
      break;
    case SerialError::AbsentOrBusy:
      return absentOrBusy(portText);
    case SerialError::CantGetParameters:
      return "Can't get COM port parameters";
    case SerialError::CantSetParameters:
      return "Can't set COM port parameters";
  }
  // SerialError::None, or any value not handled above, gives empty text.
  return {};
}

std::string serialNoticeText(SerialNotice notice) {
  // Any notice other than CantGetTimeouts reads as the "set" message.
  return notice == SerialNotice::CantGetTimeouts ? "Can't get time parameters of COM port"
                                                 : "Can't set time parameters of COM port";
}

std::string midiFailureText(MidiError error, OpenVariant variant) {
  switch (error) {
    case MidiError::None:
      break;
    case MidiError::OutputAbsentOrBusy:
      // The startup open uses a shorter text than the others.
      return variant == OpenVariant::Startup ? "The port is absent or busy!" : "MIDI port is absent or busy!";
    case MidiError::NoInput:
      return "No input MIDI port!";
    case MidiError::InputAbsentOrBusy:
      return "Input MIDI port is absent or busy!";
  }
  return {};
}

}  // namespace

// This manager has no clock. Every open then fails without calling the transports, so nothing is
// ever watched, while listing still works.
PortManager::PortManager() : transports_(std::make_unique<PortTransports>()), clock_(nullptr) {}

PortManager::PortManager(std::unique_ptr<PortTransports> transports, Clock& clock)
    : transports_(std::move(transports)), clock_(&clock) {}

PortManager::~PortManager() {
  if (current_) {
    current_->close();
  }
}

std::vector<std::string> PortManager::listEntries() {
  std::vector<std::string> entries;
  for (const std::string& device : transports_->midiDevices()) {
    entries.push_back(midiEntryOf(device));
  }
  std::vector<std::string> serial = transports_->serialDevices();
  if (serial.size() > kMostSerialEntries) {
    serial.resize(kMostSerialEntries);
  }
  entries.insert(entries.end(), serial.begin(), serial.end());
  if (transports_->hasDemo()) {
    entries.push_back(kDemoPortName);
  }
  return entries;
}

PortOpenResult PortManager::open(const std::string& name, OpenVariant variant, SessionState& state) {
  if (current_) {
    closeCurrent(state);  // one port at a time, even if a caller forgot to close
  }
  // The watch is cleared before opening, so a failed open leaves nothing to retry.
  watched_.reset();
  PortOpenResult result = openNamed(name, variant, state);
  if (result.opened) {
    watched_ = WatchedPort{name, variant};
    // The reopen interval counts from this open.
    lastCheckMs_ = clock_->tickCountMs();
  }
  return result;
}

void PortManager::keepOpen(SessionState& state) {
  if (!watched_ || !reopenDue()) {
    return;
  }
  if (current_) {
    // With a port still open, a check only looks for a gone device. Reopening waits for the next
    // due check, at least kReopenIntervalMs later.
    if (current_->deviceGone()) {
      // Released at once: a serial adapter's device node is only free for its return once
      // nobody holds the old one open.
      release(state);
    }
    return;
  }
  // The result is ignored. A failed reopen keeps the watch and is simply tried again at the next
  // due check.
  openNamed(watched_->name, watched_->variant, state);
}

bool PortManager::reopenDue() {
  const std::uint32_t now = clock_->tickCountMs();
  // Unsigned difference: the millisecond count wraps.
  if (now - lastCheckMs_ < kReopenIntervalMs) {
    return false;
  }
  lastCheckMs_ = now;
  return true;
}

PortOpenResult PortManager::openNamed(const std::string& name, OpenVariant variant, SessionState& state) {
  switch (portFamilyOf(name)) {
    case PortFamily::Com: {
      // Windows names survive in settings written elsewhere; no device answers to them here.
      const std::string portText = normalisedComName(name);
      return {PortFamily::Com, portText, false, {}, absentOrBusy(portText)};
    }
    case PortFamily::Device:
      return openDevice(name, state);
    case PortFamily::Midi:
      return openMidi(name, variant, state);
    case PortFamily::Demo:
      return openDemo(name, state);
    case PortFamily::Other:
      // An unrecognised name returns a default result that is not opened.
      break;
  }
  return {};
}

PortOpenResult PortManager::openDevice(const std::string& path, SessionState& state) {
  PortOpenResult result{PortFamily::Device, path, false, {}, {}};
  // Without a clock the default result has no line, so the open reports AbsentOrBusy.
  SerialOpenResult serial = clock_ != nullptr ? transports_->openSerial(path) : SerialOpenResult{};
  if (!serial.line) {
    // A missing line that reports no error is still shown as AbsentOrBusy.
    const SerialError error = serial.error == SerialError::None ? SerialError::AbsentOrBusy : serial.error;
    result.failure = serialFailureText(error, path);
    return result;
  }
  // Notices are reported, but the port still opens.
  for (SerialNotice notice : serial.notices) {
    result.notices.push_back(serialNoticeText(notice));
  }
  auto port = std::make_unique<LinePort>(std::move(serial.line), state, *clock_);
  // The reference outlives the move into adopt(). The reader starts only after adopt() has stored
  // the kind, so a reader that ends at once can clear it.
  LinePort& reader = *port;
  adopt(std::move(port), state);
  reader.startReader();
  result.opened = true;
  return result;
}

PortOpenResult PortManager::openMidi(const std::string& name, OpenVariant variant, SessionState& state) {
  const std::string device = midiDeviceOfEntry(name);
  // The displayed name is rebuilt from the device, not copied from the entry as given.
  PortOpenResult result{PortFamily::Midi, midiEntryOf(device), false, {}, {}};
  // Only the startup variant looks for the input before opening the output.
  MidiOpenResult midi = clock_ != nullptr
                            ? transports_->openMidi(device, variant == OpenVariant::Startup, state, *clock_)
                            : MidiOpenResult{nullptr, MidiError::OutputAbsentOrBusy};
  if (!midi.port) {
    result.failure =
        midiFailureText(midi.error == MidiError::None ? MidiError::OutputAbsentOrBusy : midi.error, variant);
    return result;
  }
  adopt(std::move(midi.port), state);
  result.opened = true;
  return result;
}

PortOpenResult PortManager::openDemo(const std::string& name, SessionState& state) {
  PortOpenResult result{PortFamily::Demo, name, false, {}, {}};
  std::unique_ptr<ByteLine> line = clock_ != nullptr ? transports_->openDemo() : nullptr;
  if (!line) {
    result.failure = absentOrBusy(name);
    return result;
  }
  auto port = std::make_unique<LinePort>(std::move(line), state, *clock_);
  LinePort& reader = *port;
  adopt(std::move(port), state);
  reader.startReader();
  result.opened = true;
  return result;
}

void PortManager::adopt(std::unique_ptr<OpenPort> port, SessionState& state) {
  current_ = std::move(port);
  // isOpen() needs both the pointer and a kind other than None, and both are set here.
  state.link.setPort(current_.get());
  state.link.portKind.store(current_->kind());
}

void PortManager::closeCurrent(SessionState& state) {
  // Unlike release(), which keepOpen uses, this also drops the watch, so the port is not reopened.
  watched_.reset();
  release(state);
}

void PortManager::release(SessionState& state) {
  if (current_) {
    // The receive side is stopped and the device released before the link forgets the port. The
    // link is cleared even when no port was open.
    current_->close();
    current_.reset();
  }
  state.link.setPort(nullptr);
  state.link.portKind.store(PortKind::None);
}

std::unique_ptr<PortManager> makeSystemPortManager(Clock& clock, DemoLineFactory demo) {
  // Builds a manager on the system transports, with the given factory for the demo line.
  return std::make_unique<PortManager>(std::make_unique<SystemTransports>(std::move(demo)), clock);
}

}  // namespace quelin
