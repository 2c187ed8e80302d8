#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "link/byte_line.h"
#include "protocol/frame_assembler.h"
#include "sim/faulty_line.h"
#include "sim/instrument.h"
#include "sim/seeded_random.h"

namespace quelin::testing {

// What goes wrong on the line between the instrument and the program, from the moment it is
// armed. Everything is counted in reply frames the instrument sends back (before any fault),
// so that a seed strikes at the same place on every run.
enum class LineFault {
  None,
  Silence,       // from reply `atReply` on nothing comes back for `silentSteps` steps
  CorruptBytes,  // every byte coming back is replaced by a random one with `byteErrorRate`
  DropReply,     // reply `atReply` is lost
  Garbage,       // random bytes (never F0) between the frames coming back
  Unplug,        // from reply `atReply` on the line is gone for good: the reader sees it hung up
};

struct LineFaultPlan {
  LineFault fault = LineFault::None;
  std::uint32_t atReply = 0;
  int silentSteps = 40;  // past the program's silence limit of 30 ticks
  double byteErrorRate = 0.01;
  std::uint64_t seed = 1;
};

// The emulated instrument on a byte line that the test steps, behind the program's own serial
// reader thread and frame assembler. Unlike the paced demo line it takes no real time: the
// bytes answering a frame reach the reader while the next frame is sent (as on a real line,
// where a tick that sends many frames gets only the last answer), and the answer to the last
// frame of a tick arrives at the next step, before the next tick. Each hand-over waits until
// the reader has assembled the bytes and passed the frames on, so a run is the same every time.
class FaultLine : public ByteLine {
 public:
  explicit FaultLine(sim::Instrument& instrument) : instrument_(instrument) {}

  // Main thread.
  SendOutcome send(const FrameBytes& bytes) override;
  void arm(const LineFaultPlan& plan);
  void heal();
  // `elapsed` passes for the instrument; what it sends meanwhile and the answer to the last
  // frame sent reach the program.
  void step(std::chrono::nanoseconds elapsed);
  bool unplugged() const { return unplugged_; }
  bool hungUpSeen() {
    std::lock_guard lock(mutex_);
    return hungUpSeen_;
  }
  // A hand-over the reader never finished (it would mean a reader that hangs).
  bool stalled() const { return stalled_; }
  std::uint32_t repliesSinceArmed() const { return repliesSinceArmed_; }
  // Every reply frame the instrument sent since the fault was armed, lost ones included, in
  // the order the count goes: to find the reply a cell strikes at.
  const std::vector<Frame>& repliesSent() const { return repliesSent_; }

  // Reader thread.
  ReadResult read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override;
  void interrupt() override;

 private:
  std::vector<std::uint8_t> shape(const std::vector<FrameBytes>& frames);
  bool passes(const FrameBytes& frame);
  void corrupt(std::vector<std::uint8_t>& bytes);
  void handOver();

  // Main thread only.
  sim::Instrument& instrument_;
  FrameAssembler assembler_;
  LineFaultPlan plan_;
  bool armed_ = false;
  sim::FaultyLine faultyLine_;
  sim::SeededRandom random_{1};
  std::uint32_t repliesSinceArmed_ = 0;
  std::vector<Frame> repliesSent_;
  int silentStepsLeft_ = 0;
  bool silenceStarted_ = false;
  std::vector<std::uint8_t> pending_;
  bool stalled_ = false;

  // Shared with the reader, under the mutex.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::uint8_t> incoming_;
  bool readerWaiting_ = false;
  bool interrupted_ = false;
  bool unplugged_ = false;
  bool hungUpSeen_ = false;
};

}  // namespace quelin::testing
