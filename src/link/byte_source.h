#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace quelin {

// The receiving side of a byte line (a serial device, or the emulated instrument's line), as
// the serial reader sees it.
class ByteSource {
 public:
  enum class ReadStatus {
    Data,    // some bytes arrived
    Idle,    // nothing within the time-out, or the wait was interrupted
    HungUp,  // the line is gone (device unplugged, far end closed): nothing more will come
  };
  struct ReadResult {
    ReadStatus status = ReadStatus::Idle;
    std::size_t count = 0;
  };

  virtual ~ByteSource() = default;
  // Waits at most `timeout` for bytes and reads what is there, up to `capacity`.
  virtual ReadResult read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) = 0;
  // Ends a wait in read() at once (any thread); the reader then checks its terminate flag.
  virtual void interrupt() = 0;
};

}  // namespace quelin
