#pragma once

#include <ostream>

#include "cli/headless_window.h"

namespace quelin::cli {

enum class RingOutcome { Complete, NoEcho, Broken, PortLost };

// Runs the General Info page (the page shown) until its identity cycle has gone round once:
// the handshake, the model, the serial name and id, the firmware and the live values. A lost
// reply costs a new handshake, as in the window; no echo for 3 seconds is NoEcho.
RingOutcome readIdentityRing(HeadlessWindow& window);

// Why the ring did not complete, on `errors`.
void reportRingFailure(RingOutcome outcome, std::ostream& errors);

}  // namespace quelin::cli
