/*
 * Runs the emulated instrument as a JACK MIDI client on two threads. JACK's process thread copies
 * arriving frame-sized system-exclusive messages into the received_ ring, signals an eventfd, and
 * drains the toSend_ ring into the output port. The main thread, in serveMidi, waits on that
 * eventfd and a stop descriptor, feeds frames to the instrument, polls its streams about every
 * kStreamPeriod, and queues the replies FaultyLine shapes.
 */
#include "sim/tool/jack_midi_server.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <iostream>

namespace quelin::sim {

namespace {

// Also the poll timeout, so streams advance about this often even when no MIDI arrives.
constexpr std::chrono::milliseconds kStreamPeriod{10};

void quiet(const char*) {}

}  // namespace

std::unique_ptr<JackMidiServer> JackMidiServer::open(const std::string& clientName, std::string& error) {
  // JACK reports a missing server on standard error in its own words; this program says it once,
  // plainly, instead.
  jack_set_error_function(quiet);
  jack_set_info_function(quiet);
  std::unique_ptr<JackMidiServer> server(new JackMidiServer());
  jack_status_t status{};
  // JackNoStartServer fails instead of launching a server; JackUseExactName fails instead of
  // taking an altered name, which the busy-name message relies on.
  const auto options = static_cast<jack_options_t>(JackNoStartServer | JackUseExactName);
  server->client_ = jack_client_open(clientName.c_str(), options, &status);
  if (!server->client_) {
    error = (status & JackServerFailed) ? "cannot connect to a JACK server (is jackd running?)"
                                        : "cannot open JACK client '" + clientName + "' (is the name already in use?)";
    return nullptr;
  }
  server->wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  server->in_ = jack_port_register(server->client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  server->out_ = jack_port_register(server->client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  if (server->wakeFd_ < 0 || !server->in_ || !server->out_) {
    error = "cannot create the MIDI ports of JACK client '" + clientName + "'";
    return nullptr;
  }
  // Both callbacks get the heap object's address, which stays fixed; the destructor deactivates
  // the client before the object is freed, ending the callbacks.
  jack_set_process_callback(server->client_, onProcess, server.get());
  jack_on_shutdown(server->client_, onShutdown, server.get());
  if (jack_activate(server->client_) != 0) {
    error = "cannot activate JACK client '" + clientName + "'";
    return nullptr;
  }
  return server;
}

JackMidiServer::~JackMidiServer() {
  if (client_) {
    jack_deactivate(client_);
    jack_client_close(client_);
  }
  if (wakeFd_ >= 0) {
    ::close(wakeFd_);
  }
}

void JackMidiServer::wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

int JackMidiServer::onProcess(std::uint32_t frames, void* self) {
  auto* server = static_cast<JackMidiServer*>(self);
  server->receiveCycle(frames);
  server->sendCycle(frames);
  return 0;
}

void JackMidiServer::onShutdown(void* self) {
  auto* server = static_cast<JackMidiServer*>(self);
  server->serverGone_.store(true);
  server->wake();
}

// Process thread: keeps every 13-byte system-exclusive message; the instrument checks the rest.
void JackMidiServer::receiveCycle(std::uint32_t frames) {
  void* buffer = jack_port_get_buffer(in_, frames);
  const std::uint32_t count = jack_midi_get_event_count(buffer);
  bool arrived = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t event{};
    if (jack_midi_event_get(&event, buffer, i) != 0 || event.size != kFrameSize || event.buffer[0] != kFrameStart) {
      continue;
    }
    FrameBytes frame{};
    std::copy_n(event.buffer, kFrameSize, frame.begin());
    // push comes first so that short-circuiting never skips it once arrived is true; a frame that
    // finds the ring full is lost.
    arrived = received_.push(frame) || arrived;
  }
  if (arrived) {
    wake();
  }
}

// Process thread: sends what the main thread queued, as far as the port's buffer takes it.
void JackMidiServer::sendCycle(std::uint32_t frames) {
  void* buffer = jack_port_get_buffer(out_, frames);
  jack_midi_clear_buffer(buffer);
  while (const auto frame = toSend_.peek()) {
    if (jack_midi_event_write(buffer, 0, frame->data(), kFrameSize) != 0) {
      // The unwritten frame stays in the ring, since pop runs only after a successful write.
      break;  // the rest goes in the next cycle
    }
    toSend_.pop();
  }
}

std::vector<FrameBytes> JackMidiServer::takeReceived() {
  std::uint64_t counter = 0;
  // Draining the counter before emptying the ring means a frame pushed meanwhile raises it again,
  // so the next poll wakes at once.
  [[maybe_unused]] const auto drained = ::read(wakeFd_, &counter, sizeof counter);
  std::vector<FrameBytes> frames;
  while (const auto frame = received_.take()) {
    frames.push_back(*frame);
  }
  return frames;
}

bool JackMidiServer::send(const std::vector<FrameBytes>& frames) {
  for (const auto& frame : frames) {
    // Stops at the first frame that does not fit: the frames before it stay queued, while it and
    // the rest are dropped.
    if (!toSend_.push(frame)) {
      return false;
    }
  }
  return true;
}

int serveMidi(JackMidiServer& server, Instrument& instrument, FaultyLine& line, int stopFd) {
  using Clock = std::chrono::steady_clock;
  auto lastStreamPoll = Clock::now();
  for (;;) {
    std::array<pollfd, 2> fds{pollfd{stopFd, POLLIN, 0}, pollfd{server.wakeFd(), POLLIN, 0}};
    // After EINTR every revents stays 0 and the pass goes on as after a timeout.
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(kStreamPeriod.count()));
    if (ready < 0 && errno != EINTR) {
      std::cerr << "quelin-sim: poll failed\n";
      return 1;
    }
    if (fds[0].revents & POLLIN) {
      return 0;
    }
    if (server.serverGone()) {
      std::cerr << "quelin-sim: the JACK server went away\n";
      return 1;
    }
    std::vector<FrameBytes> replies;
    for (const auto& frame : server.takeReceived()) {
      auto answer = instrument.receive(frame);
      replies.insert(replies.end(), answer.begin(), answer.end());
    }
    const auto now = Clock::now();
    // The instrument is told the real elapsed time, at least kStreamPeriod: input 4 ms after the
    // last poll skips it, and a wake at 11 ms polls with 11 ms.
    if (const auto elapsed = now - lastStreamPoll; elapsed >= kStreamPeriod) {
      lastStreamPoll = now;
      auto frames = instrument.poll(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed));
      replies.insert(replies.end(), frames.begin(), frames.end());
    }
    // Command answers come before stream frames in the batch; a full queue is reported and the
    // loop keeps serving.
    if (!replies.empty() && !server.send(line.toMessages(replies))) {
      std::cerr << "quelin-sim: MIDI output queue full, frames lost\n";
    }
  }
}

}  // namespace quelin::sim
