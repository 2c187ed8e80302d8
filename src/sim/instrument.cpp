#include "sim/instrument.h"

namespace quelin::sim {

std::vector<FrameBytes> Instrument::receive(const FrameBytes& frame) {
  const auto decoded = decodeFrame(frame);
  if (!decoded) {
    return {};
  }
  return {};
}

}  // namespace quelin::sim
