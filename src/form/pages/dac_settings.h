#pragma once

#include <cstdint>

namespace quelin {

class TForm1;

// What one DAC group of the Outputs page asks for: the DAC mode (0 normal, 1 fixed level,
// 2 step, 3 triangle, 4 sine) and the level or the waveform's phase step.
struct DacSetting {
  std::int32_t mode = 0;
  std::int32_t value = 0;
};

DacSetting volumeDacSetting(TForm1& form);
DacSetting pitchDacSetting(TForm1& form);

// The phase step for the frequency list's entry (0 "0,1 Hz" ... 4 "1000 Hz", -1 none):
// 1, 1, 10, 95, 944, 9438.
std::int32_t phaseStep(int frequencyIndex);

}  // namespace quelin
