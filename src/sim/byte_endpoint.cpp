/*
 * Feeds incoming bytes one at a time to the frame assembler and hands each completed frame to the
 * instrument. All replies from one `feed` call go through the faulty line together. `poll` sends
 * time-driven instrument output through the same line.
 */
#include "sim/byte_endpoint.h"

#include <utility>

namespace quelin::sim {

ByteEndpoint::ByteEndpoint(Instrument instrument, Faults faults) : instrument_(std::move(instrument)), line_(faults) {}

std::vector<std::uint8_t> ByteEndpoint::feed(const std::uint8_t* data, std::size_t n) {
  std::vector<FrameBytes> replies;
  for (std::size_t i = 0; i < n; ++i) {
    if (const auto frame = assembler_.feed(data[i])) {
      auto answer = instrument_.receive(*frame);
      replies.insert(replies.end(), answer.begin(), answer.end());
    }
  }
  return replies.empty() ? std::vector<std::uint8_t>{} : line_.toBytes(replies);
}

std::vector<std::uint8_t> ByteEndpoint::poll(std::chrono::nanoseconds elapsed) {
  const auto frames = instrument_.poll(elapsed);
  return frames.empty() ? std::vector<std::uint8_t>{} : line_.toBytes(frames);
}

}  // namespace quelin::sim
