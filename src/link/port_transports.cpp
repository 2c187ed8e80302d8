/*
 * Connects the real machine to the port manager: MIDI listing and opening go to the owned MIDI
 * service, serial listing to the sysfs scan, serial opening to SerialLine, the demo to the factory
 * handed in.
 */
#include "link/port_transports.h"

#include "link/serial_discovery.h"

namespace quelin {

std::vector<std::string> SystemTransports::midiDevices() {
  return midi_.outputDevices();
}

std::vector<std::string> SystemTransports::serialDevices() {
  return listSerialDevices();
}

SerialOpenResult SystemTransports::openSerial(const std::string& path) {
  return SerialLine::open(path);
}

MidiOpenResult SystemTransports::openMidi(const std::string& device, bool findInputFirst, SessionState& state,
                                          Clock& clock) {
  return midi_.open(device, findInputFirst, state, clock);
}

std::unique_ptr<ByteLine> SystemTransports::openDemo() {
  // An empty factory opens nothing, as hasDemo reports.
  return demo_ ? demo_() : nullptr;
}

}  // namespace quelin
