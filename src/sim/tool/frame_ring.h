#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

#include "protocol/frame.h"

namespace quelin::sim {

// A fixed ring of frames between exactly one producer thread and one consumer thread, without
// locks or allocation, so that the JACK process thread can use it. Capacity - 1 frames fit.
template <std::size_t Capacity>
class FrameRing {
 public:
  // Producer side. False when the ring is full (the frame is not taken).
  bool push(const FrameBytes& frame) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t next = (head + 1) % Capacity;
    if (next == tail_.load(std::memory_order_acquire)) {
      return false;
    }
    slots_[head] = frame;
    head_.store(next, std::memory_order_release);
    return true;
  }

  // Consumer side: the oldest frame, without taking it.
  std::optional<FrameBytes> peek() const {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) {
      return std::nullopt;
    }
    return slots_[tail];
  }

  // Consumer side: drops the oldest frame (after a successful peek).
  void pop() { tail_.store((tail_.load(std::memory_order_relaxed) + 1) % Capacity, std::memory_order_release); }

  std::optional<FrameBytes> take() {
    auto frame = peek();
    if (frame) {
      pop();
    }
    return frame;
  }

 private:
  static_assert(Capacity >= 2);
  std::array<FrameBytes, Capacity> slots_{};
  std::atomic<std::size_t> head_{0};  // next slot the producer fills
  std::atomic<std::size_t> tail_{0};  // next slot the consumer reads
};

}  // namespace quelin::sim
