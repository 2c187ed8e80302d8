#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quelin {

// The MIDI services the program talks through. Their port names differ, and so does how the
// output and the input of one device are found.
enum class MidiApi {
  Alsa,  // the ALSA sequencer: "Client:Port 24:0"; output and input of a device have equal names
  Jack,  // JACK: "client:port", names unique; a device is one client, paired by client name
};

// The client name this program's own MIDI ports carry (JACK may add a suffix to keep it unique).
inline constexpr const char* kOwnMidiClientName = "Quelin Center";

// The device name of a port: without the numeric address ALSA appends ("client:port" numbers
// change from one plug-in to the next, and a saved port must still match after a replug);
// under JACK the client's name.
std::string midiDeviceName(MidiApi api, const std::string& portName);

// Device names to list for the service's output ports, in port order, each once: not the
// program's own ports and not the sequencer's "Through" port.
std::vector<std::string> listedMidiDevices(MidiApi api, const std::vector<std::string>& outputPortNames);

// The port to open for a device: the last output port of that name (as the list has it) and
// the first input port.
std::optional<unsigned> lastPortOf(MidiApi api, const std::vector<std::string>& portNames, const std::string& device);
std::optional<unsigned> firstPortOf(MidiApi api, const std::vector<std::string>& portNames, const std::string& device);

}  // namespace quelin
