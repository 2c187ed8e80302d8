/*
 * Builds a new DemoLine on `clock` at each call; the clock is captured by reference, so it must
 * outlive every line made.
 */
#include "demo/demo_port.h"

#include "demo/demo_line.h"

namespace quelin {

DemoLineFactory demoInstrument(Clock& clock) {
  return [&clock] { return std::make_unique<DemoLine>(clock); };
}

}  // namespace quelin
