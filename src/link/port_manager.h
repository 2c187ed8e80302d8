#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/open_port.h"
#include "link/port_name.h"
#include "link/port_transports.h"
#include "link/session_state.h"
#include "model/platform.h"

namespace quelin {

// Where an open comes from: the saved port at start-up, or an entry the user picked. They
// differ in one message.
enum class OpenVariant { Startup, FromList };

// What came of opening a port, for the window to show.
struct PortOpenResult {
  PortFamily family = PortFamily::Other;
  // The port's name as the window shows it: "COM" + the normalised number, the device path,
  // "MIDI " + the device name, the demo's name; empty for a text that names no port.
  std::string portText;
  bool opened = false;
  // Trouble after which the port stays open and in use.
  std::vector<std::string> notices;
  // The message that ended the attempt; empty when none.
  std::string failure;
};

// Opens and closes the instrument's port and owns it while it is open. Exactly one port is
// open at a time; main thread only.
//
// A port that goes away by itself (an adapter pulled out, the far end's program ended) is
// released, and the same name is tried again every kReopenInterval until it opens: the
// instrument comes back without the user picking its port again. Only ports that opened are
// watched so; a port the user closed or changed is not.
class PortManager {
 public:
  // Long enough that a missing device costs next to nothing (one look for the device node or
  // the MIDI listing), short enough that a replugged instrument is back within the second.
  static constexpr std::uint32_t kReopenIntervalMs = 500;

  // A machine without ports (nothing listed, nothing opens).
  PortManager();
  PortManager(std::unique_ptr<PortTransports> transports, Clock& clock);
  virtual ~PortManager();
  PortManager(const PortManager&) = delete;
  PortManager& operator=(const PortManager&) = delete;

  // The port list in its order: MIDI devices, then up to ten serial devices, then the demo.
  std::vector<std::string> listEntries();

  // Opens the port a list entry or the saved setting names; the current port must be closed.
  // On success the port is in the session record (its link) and receiving, and watched.
  PortOpenResult open(const std::string& name, OpenVariant variant, SessionState& state);

  // Closes whatever is open: the receive side is stopped (a serial reader is joined) before the
  // device is released; portKind ends at 0. The caller sends the idle-mode frame first.
  void closeCurrent(SessionState& state);

  // The timer's share, every tick: at most once per kReopenInterval, releases a watched port
  // whose device went away, or tries to open it again while it is missing. Quiet: a failed
  // attempt shows nothing, and a port that opens again is in the session record as before.
  void keepOpen(SessionState& state);

 private:
  struct WatchedPort {
    std::string name;
    OpenVariant variant;
  };

  PortOpenResult openNamed(const std::string& name, OpenVariant variant, SessionState& state);
  void release(SessionState& state);
  bool reopenDue();
  PortOpenResult openDevice(const std::string& path, SessionState& state);
  PortOpenResult openMidi(const std::string& name, OpenVariant variant, SessionState& state);
  PortOpenResult openDemo(const std::string& name, SessionState& state);
  void adopt(std::unique_ptr<OpenPort> port, SessionState& state);

  std::unique_ptr<PortTransports> transports_;
  Clock* clock_;
  std::unique_ptr<OpenPort> current_;
  std::optional<WatchedPort> watched_;
  std::uint32_t lastCheckMs_ = 0;
};

// The port manager of the real machine; the clock times the pitch frames the port receives.
// With a demo factory the list ends with the demo instrument.
std::unique_ptr<PortManager> makeSystemPortManager(Clock& clock, DemoLineFactory demo = {});

}  // namespace quelin
