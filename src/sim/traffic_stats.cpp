/*
 * Counts the instrument's traffic into totals and turns and prints them as text. received() finds
 * or opens the turn through turnFor and keeps the program's first valid frame; sent() adds to the
 * latest turn and marks that the instrument has answered, which turnFor needs before it opens
 * another turn. Each direction has its own FrameAssembler, fed byte by byte, so a frame split
 * across calls counts once.
 */
#include "sim/traffic_stats.h"

#include <algorithm>
#include <iomanip>

namespace quelin::sim {

namespace {

std::int64_t microsecondsBetween(TrafficStats::TimePoint from, TrafficStats::TimePoint to) {
  return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}

void writeRequest(std::ostream& out, const std::optional<Frame>& request) {
  if (!request) {
    out << " - - - - -";
    return;
  }
  const auto flags = out.flags();
  out << std::hex << std::setfill('0') << " 0x" << std::setw(2) << static_cast<int>(request->id);
  for (const std::uint16_t half : {request->data1(), request->data2(), request->data3(), request->data4()}) {
    out << " 0x" << std::setw(4) << half;
  }
  out.flags(flags);
}

}  // namespace

TrafficStats::Turn& TrafficStats::turnFor(TimePoint at) {
  // Example: program's last byte at 0 µs, instrument output at 500 µs. A program byte at 2500 µs
  // opens a new turn (2500 ≥ 2000); one at 1500 µs joins the current turn.
  if (turns_.empty() || (sentSinceLastIn_ && at - *lastIn_ >= kTurnGap)) {
    Turn turn;
    turn.start = at;
    turn.end = at;
    turns_.push_back(turn);
  }
  lastIn_ = at;
  sentSinceLastIn_ = false;
  return turns_.back();
}

void TrafficStats::received(const std::uint8_t* data, std::size_t count, TimePoint at) {
  if (count == 0) {
    return;
  }
  Turn& turn = turnFor(at);
  turn.end = std::max(turn.end, at);
  turn.bytesIn += count;
  bytesIn_ += count;
  for (std::size_t i = 0; i < count; ++i) {
    const auto bytes = inFrames_.feed(data[i]);
    if (!bytes) {
      continue;
    }
    ++turn.framesIn;
    ++framesIn_;
    // While the first frame fails to decode, request stays empty, so the next complete frame is
    // tried.
    if (!turn.request) {
      turn.request = decodeFrame(*bytes);
    }
  }
}

void TrafficStats::sent(const std::uint8_t* data, std::size_t count, TimePoint at) {
  if (count == 0) {
    return;
  }
  std::uint64_t frames = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (outFrames_.feed(data[i])) {
      ++frames;
    }
  }
  bytesOut_ += count;
  framesOut_ += frames;
  sentSinceLastIn_ = true;
  // Bytes sent before anything has been received count only in the totals.
  if (!turns_.empty()) {
    Turn& turn = turns_.back();
    turn.end = std::max(turn.end, at);
    turn.bytesOut += count;
    turn.framesOut += frames;
  }
}

void TrafficStats::write(std::ostream& out) const {
  // Times are measured from the first turn's start; with no turns last_us is 0 and no turn lines
  // follow.
  const TimePoint origin = turns_.empty() ? TimePoint{} : turns_.front().start;
  const std::int64_t lastUs = turns_.empty() ? 0 : microsecondsBetween(origin, turns_.back().end);
  out << "# quelin-sim traffic; times in microseconds from the first byte received\n"
      << "frames_in " << framesIn_ << "\nbytes_in " << bytesIn_ << "\nframes_out " << framesOut_ << "\nbytes_out "
      << bytesOut_ << "\nturns " << turns_.size() << "\nlast_us " << lastUs << "\n"
      << "# turn start_us end_us frames_in bytes_in frames_out bytes_out, then its first frame: id data1..data4\n";
  for (const Turn& turn : turns_) {
    out << "turn " << microsecondsBetween(origin, turn.start) << ' ' << microsecondsBetween(origin, turn.end) << ' '
        << turn.framesIn << ' ' << turn.bytesIn << ' ' << turn.framesOut << ' ' << turn.bytesOut;
    writeRequest(out, turn.request);
    out << '\n';
  }
}

}  // namespace quelin::sim
