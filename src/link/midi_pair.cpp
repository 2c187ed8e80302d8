/*
 * Opens a MIDI device as an output and input pair through RtMidi, on ALSA when the sequencer
 * device is accessible and otherwise on a running JACK server. Service errors raise per-side
 * atomic flags through the error callback instead of printing. A send or an open counts as failed
 * when it throws or when it raises its side's flag. Incoming messages reach onMidiInput on the
 * service's thread until close() destroys the input. Without the MIDI library every entry point
 * reports that no service exists.
 */
#include "link/midi_pair.h"

#ifdef QUELIN_HAVE_RTMIDI

#include <unistd.h>
#ifdef QUELIN_HAVE_JACK
#include <jack/jack.h>
#endif

#include <RtMidi.h>

#include <atomic>
#include <mutex>

#include "link/receive_path.h"

namespace quelin {

namespace {

constexpr const char* kSequencerDevice = "/dev/snd/seq";
constexpr const char* kOutputPortName = "out";
constexpr const char* kInputPortName = "in";

#ifdef QUELIN_HAVE_JACK
void ignoreJackMessage(const char*) {}

// libjack reports a missing server (and more) on the terminal; the program has its own messages.
void silenceJack() {
  // call_once installs the silent handlers only once per process, even if several threads ask at
  // the same time.
  static std::once_flag once;
  std::call_once(once, [] {
    jack_set_error_function(ignoreJackMessage);
    jack_set_info_function(ignoreJackMessage);
  });
}

// Asked before the MIDI library connects, because it complains on the terminal when no server runs.
bool jackServerRunning() {
  silenceJack();
  jack_status_t status{};
  // JackNoStartServer makes the probe succeed only when a server already runs; the client is
  // closed again at once.
  jack_client_t* client = jack_client_open(kOwnMidiClientName, JackNoStartServer, &status);
  if (client == nullptr) {
    return false;
  }
  jack_client_close(client);
  return true;
}
#else
bool jackServerRunning() {
  return false;
}
#endif

RtMidi::Api rtMidiApi(MidiApi api) {
  // Any value other than Alsa selects JACK.
  return api == MidiApi::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

// Errors the service reports while a call runs: recorded, never printed.
void noteError(RtMidiError::Type, const std::string&, void* userData) {
  // userData is the flag of the side whose client reported the error; a null flag is ignored.
  if (userData != nullptr) {
    static_cast<std::atomic<bool>*>(userData)->store(true);
  }
}

template <typename Midi>
std::unique_ptr<Midi> makeMidi(MidiApi api, std::atomic<bool>* errorFlag) {
  try {
    // Construction throws when the service cannot be reached, and that case returns null.
    auto midi = std::make_unique<Midi>(rtMidiApi(api), kOwnMidiClientName);
    midi->setErrorCallback(noteError, errorFlag);
    return midi;
  } catch (const RtMidiError&) {
    return nullptr;
  }
}

template <typename Midi>
std::vector<std::string> portNamesOf(Midi& midi) {
  std::vector<std::string> names;
  try {
    // An exception partway through keeps the names read so far.
    const unsigned count = midi.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
      names.push_back(midi.getPortName(i));
    }
  } catch (const RtMidiError&) {
  }
  return names;
}

template <typename Midi>
bool openPortOf(Midi& midi, unsigned index, const char* ownPortName, const std::atomic<bool>& errorFlag) {
  try {
    midi.openPort(index, ownPortName);
  } catch (const RtMidiError&) {
    return false;
  }
  // The open succeeds only if RtMidi reports the port open and this side's flag is not set.
  return midi.isPortOpen() && !errorFlag.load();
}

// An open output and input of one device.
class MidiPair : public OpenPort {
 public:
  MidiPair(SessionState& state, Clock& clock) : state_(state), clock_(clock) {}
  ~MidiPair() override { close(); }

  PortKind kind() const override { return PortKind::Midi; }

  SendOutcome send(const FrameBytes& bytes) override {
    if (!output_) {
      return SendOutcome::Failed;
    }
    // The flag is cleared first, so only an error reported during this send makes it Failed.
    outputError_.store(false);
    try {
      output_->sendMessage(bytes.data(), bytes.size());
    } catch (const RtMidiError&) {
      return SendOutcome::Failed;
    }
    return outputError_.load() ? SendOutcome::Failed : SendOutcome::Taken;
  }

  // Both sides of the device must still be listed; the service's own clients are asked, so
  // watching costs no new connection to it.
  bool deviceGone() override {
    if (!output_ || !input_) {
      return true;
    }
    // Uses the same searches as opening, last output and first input, so a device counts as gone
    // exactly when it could no longer be opened.
    return !lastPortOf(api_, portNamesOf(*output_), device_) || !firstPortOf(api_, portNamesOf(*input_), device_);
  }

  void close() override {
    // Destroying the input stops the service's thread for it: no callback runs after this.
    input_.reset();
    output_.reset();
  }

  // Each side is created, searched and opened through one service client, so that the port
  // numbers found are the ones opened.
  std::optional<unsigned> findOutput(MidiApi api, const std::string& device) {
    // The API and device are kept for deviceGone().
    api_ = api;
    device_ = device;
    output_ = makeMidi<RtMidiOut>(api, &outputError_);
    return output_ ? lastPortOf(api, portNamesOf(*output_), device) : std::nullopt;
  }
  std::optional<unsigned> findInput(MidiApi api, const std::string& device) {
    input_ = makeMidi<RtMidiIn>(api, &inputError_);
    return input_ ? firstPortOf(api, portNamesOf(*input_), device) : std::nullopt;
  }
  bool openOutput(unsigned index) { return openPortOf(*output_, index, kOutputPortName, outputError_); }
  bool openInput(unsigned index) {
    // Per RtMidi's ignoreTypes(sysex, timing, sensing), system-exclusive messages are let through
    // while timing and active-sensing messages are ignored.
    input_->ignoreTypes(false, true, true);
    // The callback is set before the port opens, so no early message is lost. `this` stays valid
    // because close() destroys the input first.
    input_->setCallback(onMessage, this);
    return openPortOf(*input_, index, kInputPortName, inputError_);
  }

 private:
  // The timestamp is ignored; only the message bytes are passed on.
  static void onMessage(double, std::vector<unsigned char>* message, void* userData) {
    auto* self = static_cast<MidiPair*>(userData);
    if (message != nullptr) {
      onMidiInput(self->state_, self->clock_, message->data(), message->size());
    }
  }

  SessionState& state_;
  Clock& clock_;
  // Replaced by findOutput before any use.
  MidiApi api_ = MidiApi::Jack;
  std::string device_;
  std::atomic<bool> outputError_{false};
  std::atomic<bool> inputError_{false};
  std::unique_ptr<RtMidiOut> output_;
  std::unique_ptr<RtMidiIn> input_;
};

}  // namespace

std::optional<MidiApi> MidiService::availableApi() {
  // ALSA is preferred whenever the sequencer device is readable and writable, even if JACK also
  // runs.
  if (::access(kSequencerDevice, R_OK | W_OK) == 0) {
    return MidiApi::Alsa;
  }
  if (jackServerRunning()) {
    return MidiApi::Jack;
  }
  return std::nullopt;
}

std::vector<std::string> MidiService::outputDevices() {
  const std::optional<MidiApi> api = availableApi();
  if (!api) {
    return {};
  }
  // Errors raised while listing go to a local flag that nobody reads.
  std::atomic<bool> ignored{false};
  const auto output = makeMidi<RtMidiOut>(*api, &ignored);
  return output ? listedMidiDevices(*api, portNamesOf(*output)) : std::vector<std::string>{};
}

MidiOpenResult MidiService::open(const std::string& device, bool findInputFirst, SessionState& state, Clock& clock) {
  const std::optional<MidiApi> api = availableApi();
  if (!api) {
    // No service at all is reported as an absent output.
    return {nullptr, MidiError::OutputAbsentOrBusy};
  }
  auto pair = std::make_unique<MidiPair>(state, clock);
  const std::optional<unsigned> output = pair->findOutput(*api, device);
  if (!output) {
    return {nullptr, MidiError::OutputAbsentOrBusy};
  }
  std::optional<unsigned> input;
  // At startup the input is searched before the output opens, so a missing input returns NoInput
  // without the output ever being touched.
  if (findInputFirst) {
    input = pair->findInput(*api, device);
    if (!input) {
      return {nullptr, MidiError::NoInput};
    }
  }
  // The output always opens before the input.
  if (!pair->openOutput(*output)) {
    return {nullptr, MidiError::OutputAbsentOrBusy};
  }
  if (!input) {
    // When not found earlier, the input is searched only after the output opened.
    input = pair->findInput(*api, device);
    if (!input) {
      return {nullptr, MidiError::NoInput};
    }
  }
  if (!pair->openInput(*input)) {
    return {nullptr, MidiError::InputAbsentOrBusy};
  }
  // The pair is returned only with both sides open. On every earlier return it is destroyed, and
  // its destructor closes whatever was open.
  return {std::move(pair), MidiError::None};
}

}  // namespace quelin

#else  // no MIDI library: no MIDI ports

namespace quelin {

// Without the library there is no service, no device list, and every open fails as an absent
// output.
std::optional<MidiApi> MidiService::availableApi() {
  return std::nullopt;
}
std::vector<std::string> MidiService::outputDevices() {
  return {};
}
MidiOpenResult MidiService::open(const std::string&, bool, SessionState&, Clock&) {
  return {nullptr, MidiError::OutputAbsentOrBusy};
}

}  // namespace quelin

#endif
