#include "monitor/pitch_view_state.h"

namespace quelin::monitor {

// Copies the grid period of `index` and enables 16-frame averaging only for index 0.
void selectTimeBase(PitchViewState& view, int index) {
  if (index < 0 || index >= static_cast<int>(kTimeBaseCount)) {
    return;
  }
  view.gridPeriod = kGridPeriods[static_cast<std::size_t>(index)];
  view.averageFrequency = index == 0 ? 1 : 0;
}

}  // namespace quelin::monitor
