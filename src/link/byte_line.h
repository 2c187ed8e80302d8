#pragma once

#include "link/byte_source.h"
#include "link/frame_port.h"

namespace quelin {

// A line that carries frames as a byte stream both ways (a serial device, the demo instrument's
// virtual line): frames go out whole, bytes come back for the serial reader to assemble.
class ByteLine : public FramePort, public ByteSource {};

}  // namespace quelin
