#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/midi_names.h"
#include "link/open_port.h"
#include "link/session_state.h"
#include "model/platform.h"

namespace quelin {

// Why a MIDI device could not be opened; the messages depend on where the open came from.
enum class MidiError { None, OutputAbsentOrBusy, NoInput, InputAbsentOrBusy };

struct MidiOpenResult {
  std::unique_ptr<OpenPort> port;  // null when the open failed
  MidiError error = MidiError::None;
};

// The machine's MIDI service. The ALSA sequencer is used when the machine has one, JACK when
// a JACK server is running; with neither there are simply no MIDI ports. Nothing here prints
// anything: the service's warnings are caught and dropped.
class MidiService {
 public:
  // The service to use now, if any.
  static std::optional<MidiApi> availableApi();

  // Device names of the MIDI outputs to list.
  std::vector<std::string> outputDevices();

  // Opens the output and the input of `device` as one port. Received system-exclusive
  // messages go to the receive callback on the service's thread. `findInputFirst` checks that
  // an input of that name exists before the output is opened (the order of the start-up open).
  MidiOpenResult open(const std::string& device, bool findInputFirst, SessionState& state, Clock& clock);
};

}  // namespace quelin
