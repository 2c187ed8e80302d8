#pragma once

#include "sim/byte_endpoint.h"
#include "sim/tool/pty_line.h"

namespace quelin::sim {

// Serves the instrument on a pseudo-terminal until `stopFd` becomes readable. Returns the exit
// status: 0 after a stop, 1 after an error on the line (reported on standard error).
int servePty(PtyLine& line, ByteEndpoint& endpoint, bool pace, int stopFd);

}  // namespace quelin::sim
