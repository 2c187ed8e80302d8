#pragma once

#include <cstdint>
#include <span>

#include "protocol/frame.h"

namespace quelin::session {

// One row of a conversation's state table: in `state`, a reply is handed to `handle`, which
// sends exactly the next request (and with it the next state).
template <typename Context>
struct StateStep {
  std::int32_t state;
  void (*handle)(Context&, const Frame&);
};

// Runs the row of the current state; a state the table does not hold ignores the frame.
template <typename Context>
bool runStateTable(std::span<const StateStep<Context>> table, std::int32_t current, Context& context,
                   const Frame& frame) {
  for (const StateStep<Context>& step : table) {
    if (step.state == current) {
      step.handle(context, frame);
      return true;
    }
  }
  return false;
}

}  // namespace quelin::session
