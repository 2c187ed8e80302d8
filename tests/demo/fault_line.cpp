/*
 * Sits between the program's serial reader and the emulated instrument. Each frame sent, and each
 * test step, yields instrument replies, which shape filters through the armed fault plan and turns
 * into bytes. Those bytes wait in pending_ until handOver moves them to incoming_ under the mutex.
 * handOver then blocks until read has drained them and come back for more, or has seen the
 * hang-up. Because of that lockstep, each send or step finishes only after the reader has used the
 * previous bytes, which keeps a seeded run repeatable.
 */
#include "demo/fault_line.h"

namespace quelin::testing {

namespace {
// Far longer than any hand-over takes, even under the sanitizers: only a reader that stopped
// reading runs into it.
constexpr std::chrono::seconds kHandOverLimit{10};
}  // namespace

// Restarts every count and the random sequence from the plan's seed. atReply is therefore counted
// from this call, and the same seed corrupts the same bytes.
void FaultLine::arm(const LineFaultPlan& plan) {
  plan_ = plan;
  armed_ = true;
  repliesSinceArmed_ = 0;
  repliesSent_.clear();
  silentStepsLeft_ = 0;
  silenceStarted_ = false;
  random_ = sim::SeededRandom(plan.seed);
  faultyLine_ =
      sim::FaultyLine(sim::Faults{.garbageBetweenFrames = plan.fault == LineFault::Garbage, .seed = plan.seed});
}

// Clears the plan and any silence that is still running. It does not clear unplugged_, so an
// unplugged line stays gone.
void FaultLine::heal() {
  armed_ = false;
  silentStepsLeft_ = 0;
  faultyLine_ = sim::FaultyLine();
}

// Whether the next reply frame gets through the armed fault.
bool FaultLine::passes(const FrameBytes& frame) {
  // Every reply is counted and recorded, including lost ones and those arriving while disarmed.
  // This lets a test map atReply back to the frame it struck.
  const std::uint32_t index = repliesSinceArmed_++;
  if (const auto decoded = decodeFrame(frame)) {
    repliesSent_.push_back(*decoded);
  }
  if (!armed_) {
    return true;
  }
  const bool struck = index >= plan_.atReply;
  switch (plan_.fault) {
    case LineFault::Silence:
      // Silence starts once, at the first reply at or after atReply. Replies then fail until step
      // has counted silentStepsLeft_ down to 0. With 40 steps, about 40 ticks' worth of replies
      // are lost.
      if (struck && !silenceStarted_) {
        silenceStarted_ = true;
        silentStepsLeft_ = plan_.silentSteps;
      }
      return silentStepsLeft_ == 0;
    case LineFault::DropReply:
      // Only the one reply at index atReply is lost. Every reply before and after it passes.
      return index != plan_.atReply;
    case LineFault::Unplug:
      if (struck) {
        // The flag is set under the mutex because read waits on it from the reader thread.
        std::lock_guard lock(mutex_);
        unplugged_ = true;
      }
      return !unplugged_;
    default:
      return true;
  }
}

void FaultLine::corrupt(std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t& byte : bytes) {
    // Each byte is replaced independently with the plan's probability. At 0.01 that is about 1
    // byte in 100.
    if (random_.unit() < plan_.byteErrorRate) {
      byte = static_cast<std::uint8_t>(random_.next());
    }
  }
}

// Frames that pass the fault become bytes through faultyLine_, which inserts garbage between
// frames when armed for Garbage. Corruption is applied last, to the finished byte stream.
std::vector<std::uint8_t> FaultLine::shape(const std::vector<FrameBytes>& frames) {
  std::vector<FrameBytes> passed;
  for (const FrameBytes& frame : frames) {
    if (passes(frame)) {
      passed.push_back(frame);
    }
  }
  std::vector<std::uint8_t> bytes = faultyLine_.toBytes(passed);
  if (armed_ && plan_.fault == LineFault::CorruptBytes) {
    corrupt(bytes);
  }
  return bytes;
}

SendOutcome FaultLine::send(const FrameBytes& bytes) {
  if (unplugged_) {
    return SendOutcome::Failed;
  }
  // The answer to the frame before this one arrives while this one crosses the line.
  handOver();
  std::vector<FrameBytes> replies;
  // The outgoing bytes are reassembled into frames before the instrument sees them. One send may
  // carry several frames, and all their replies are collected.
  for (std::uint8_t byte : bytes) {
    if (const auto frame = assembler_.feed(byte)) {
      const auto answer = instrument_.receive(*frame);
      replies.insert(replies.end(), answer.begin(), answer.end());
    }
  }
  const std::vector<std::uint8_t> shaped = shape(replies);
  pending_.insert(pending_.end(), shaped.begin(), shaped.end());
  return SendOutcome::Taken;
}

void FaultLine::step(std::chrono::nanoseconds elapsed) {
  // Once unplugged, the instrument is no longer polled. Silence still counts down, and the
  // hand-over still runs so the reader can learn of the hang-up.
  if (!unplugged_) {
    const std::vector<std::uint8_t> shaped = shape(instrument_.poll(elapsed));
    pending_.insert(pending_.end(), shaped.begin(), shaped.end());
  }
  if (silentStepsLeft_ > 0) {
    --silentStepsLeft_;
  }
  handOver();
}

void FaultLine::handOver() {
  std::unique_lock lock(mutex_);
  // A line that has just gone away must wake the reader even with no bytes pending. The reader
  // only reports HungUp when it finds incoming_ empty and the line unplugged.
  const bool gone = unplugged_ && !hungUpSeen_;
  if (pending_.empty() && !gone) {
    return;
  }
  incoming_.insert(incoming_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  // Clearing readerWaiting_ before notifying means the wait below ends only after read takes these
  // bytes and comes back for more.
  readerWaiting_ = false;
  changed_.notify_all();
  const bool done =
      changed_.wait_for(lock, kHandOverLimit, [this] { return (incoming_.empty() && readerWaiting_) || hungUpSeen_; });
  // A timed-out hand-over is remembered permanently, so a test can check afterwards that the
  // reader never stalled.
  stalled_ = stalled_ || !done;
}

ByteSource::ReadResult FaultLine::read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Coming back for more means the bytes handed out before have been passed on.
  readerWaiting_ = true;
  changed_.notify_all();
  changed_.wait_for(lock, timeout, [this] { return !incoming_.empty() || interrupted_ || unplugged_; });
  // An interrupt is consumed by exactly one read, which returns Idle even if bytes are waiting.
  if (interrupted_) {
    interrupted_ = false;
    return {ReadStatus::Idle, 0};
  }
  if (incoming_.empty()) {
    if (unplugged_) {
      // Recording the hang-up releases handOver, and later hand-overs skip the wake-up for a line
      // that is gone.
      hungUpSeen_ = true;
      changed_.notify_all();
      return {ReadStatus::HungUp, 0};
    }
    return {ReadStatus::Idle, 0};
  }
  std::size_t count = 0;
  // Copies at most capacity bytes. The rest stay queued for the next read, and handOver keeps
  // waiting until they are taken.
  while (count < capacity && !incoming_.empty()) {
    buffer[count++] = incoming_.front();
    incoming_.pop_front();
  }
  readerWaiting_ = false;
  return {ReadStatus::Data, count};
}

void FaultLine::interrupt() {
  {
    // The flag is set under the lock so a read cannot miss it between checking its condition and
    // waiting. The notify can then happen outside the lock.
    std::lock_guard lock(mutex_);
    interrupted_ = true;
  }
  changed_.notify_all();
}

}  // namespace quelin::testing
