#pragma once

#include "sim/byte_endpoint.h"
#include "sim/tool/pty_line.h"
#include "sim/traffic_stats.h"

namespace quelin::sim {

// Serves the instrument on a pseudo-terminal until `stopFd` becomes readable, its bytes paced at
// the line's rate when asked, the traffic counted into `stats` when given. Returns the exit
// status: 0 after a stop, 1 after an error on the line (reported on standard error).
int servePty(PtyLine& line, ByteEndpoint& endpoint, bool pace, TrafficStats* stats, int stopFd);

}  // namespace quelin::sim
