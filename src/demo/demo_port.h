#pragma once

#include "link/port_transports.h"
#include "model/platform.h"

namespace quelin {

// The demo instrument as the front ends register it with the port layer: each open gets a
// fresh emulated instrument on a virtual line timed by `clock`.
DemoLineFactory demoInstrument(Clock& clock);

}  // namespace quelin
