#pragma once

#include "model/queued_runner.h"

namespace quelin::testing {

// A main thread the test drives: other threads queue their work and wait; the test's own thread
// runs it between its ticks, as an event loop would.
class PumpedRunner : public QueuedRunner {
 public:
  // Runs everything queued so far; returns how many pieces of work ran.
  int pump() { return runPending(); }
};

}  // namespace quelin::testing
