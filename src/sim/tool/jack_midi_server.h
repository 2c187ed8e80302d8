#pragma once

#include <jack/jack.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "protocol/block_transfer.h"
#include "protocol/frame.h"
#include "protocol/stream_ids.h"
#include "sim/faulty_line.h"
#include "sim/instrument.h"
#include "sim/tool/frame_ring.h"

namespace quelin::sim {

// The instrument's MIDI side: one JACK client with an input port "in" and an output port "out",
// so that the program sees a single device and pairs the two ports by the client's name. Frames
// travel as 13-byte system-exclusive messages. The JACK process thread only moves bytes between
// the ports and two lock-free rings; the instrument runs on the main thread.
class JackMidiServer {
 public:
  // Connects to a running JACK server (never starts one). On failure returns nothing and sets
  // `error` to a message for the user.
  static std::unique_ptr<JackMidiServer> open(const std::string& clientName, std::string& error);
  ~JackMidiServer();
  JackMidiServer(const JackMidiServer&) = delete;
  JackMidiServer& operator=(const JackMidiServer&) = delete;

  // Readable when frames arrived or the JACK server went away.
  int wakeFd() const { return wakeFd_; }
  // Frames received since the last call (main thread).
  std::vector<FrameBytes> takeReceived();
  // Queues frames for the output port (main thread). Returns false when the queue is full.
  bool send(const std::vector<FrameBytes>& frames);
  bool serverGone() const { return serverGone_.load(); }

 private:
  JackMidiServer() = default;
  static int onProcess(std::uint32_t frames, void* self);
  static void onShutdown(void* self);
  void receiveCycle(std::uint32_t frames);
  void sendCycle(std::uint32_t frames);
  void wake();

  jack_client_t* client_ = nullptr;
  jack_port_t* in_ = nullptr;
  jack_port_t* out_ = nullptr;
  // Room for far more frames than one process cycle ever carries: a whole block written in one
  // go, a whole chunk of stored data answered at once.
  static constexpr std::size_t kRingFrames = 1024;
  static_assert(kRingFrames > block::kFrames && kRingFrames > stream::kFramesPerChunk);
  FrameRing<kRingFrames> received_;
  FrameRing<kRingFrames> toSend_;
  int wakeFd_ = -1;
  std::atomic<bool> serverGone_{false};
};

// Answers every frame that arrives until `stopFd` becomes readable. Returns the exit status: 0
// after a stop, 1 when the JACK server went away.
int serveMidi(JackMidiServer& server, Instrument& instrument, FaultyLine& line, int stopFd);

}  // namespace quelin::sim
