#pragma once

#include <vector>

#include "link/frame.h"

namespace quelin::sim {

// The emulated instrument: takes the program's frames and answers as the instrument would.
class Instrument {
 public:
  // The frames the instrument sends back for one frame it received (none for a broken one).
  std::vector<FrameBytes> receive(const FrameBytes& frame);
};

}  // namespace quelin::sim
