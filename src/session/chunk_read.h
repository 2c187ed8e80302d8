#pragma once

#include <cstdint>

#include "link/session_state.h"
#include "protocol/frame.h"

namespace quelin::session {

// Reading stored data out of the instrument (cmdSetMode mode 5): each request asks for one
// chunk of 256 values, which arrive as table-sample frames into tableBuffer and are closed by a
// chunk-end frame in the mailbox. `source` is a table index, or the configuration (0xFFFF).
inline constexpr std::int32_t kChunkValues = 256;

// The frame a chunk-read state was handed: other frames than the chunk end are dropped.
bool isChunkEnd(const Frame& frame);

// What a chunk end tells of the read.
enum class ChunkTurn {
  NextAsked,  // the chunk came whole; the next one has been asked for
  Complete,   // every value has arrived, in order
  Broken,     // a chunk ended with values missing or values nobody asked for: the data is not
              // the instrument's, and nothing more is asked
};

struct ChunkProgress {
  std::int32_t received = 0;
  ChunkTurn turn = ChunkTurn::NextAsked;
};

// One read of `total` values (a whole number of chunks). The next chunk is asked for by how
// many values have arrived, so every chunk must end with exactly the values asked for so far:
// a data frame lost on the line, or one too many, would make the read go on from the wrong
// place and put together something the instrument never held.
class ChunkRead {
 public:
  // The first request; tableFill goes back to 0 before it, since the receive side fills the
  // buffer as soon as the instrument answers.
  void start(SessionState& state, std::int32_t source, std::int32_t total);
  // At a chunk end.
  ChunkProgress atChunkEnd(SessionState& state);
  // After the last chunk end: the buffer still holds exactly the values read, none arrived
  // after them.
  bool whole(const SessionState& state) const;

 private:
  std::int32_t source_ = 0;
  std::int32_t total_ = 0;
  // The values asked for so far: the end of the chunk last requested.
  std::int32_t asked_ = 0;
};

}  // namespace quelin::session
