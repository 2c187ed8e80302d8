#include "form/pages/dac_settings.h"

#include <cmath>

#include "form/tform1.h"
#include "model/number_text.h"

namespace quelin {

namespace {

constexpr std::int32_t kFirstWaveformMode = 2;

DacSetting readGroup(const std::array<Control*, MainWindowControls::kDacModeCount>& buttons, const Control& level,
                     const Control& frequencies) {
  DacSetting setting;
  // The buttons are examined in order and the last checked one wins.
  for (std::int32_t mode = 0; mode < 5; ++mode) {
    if (buttons[mode]->checked()) {
      setting.mode = mode;
    }
  }
  setting.value =
      setting.mode >= kFirstWaveformMode ? phaseStep(frequencies.itemIndex()) : leadingInteger(level.text());
  return setting;
}

}  // namespace

std::int32_t phaseStep(int frequencyIndex) {
  // The frequency in Hz times the instrument's phase accumulator scale, in extended precision.
  const long double hertz = std::pow(10.0L, frequencyIndex + 1) * 0.01L;
  return static_cast<std::int32_t>(std::trunc(hertz * 8192.0L * 128.0L * 0.00000900000009L + 1.0L));
}

DacSetting volumeDacSetting(TForm1& form) {
  const auto dac = form.dacGroup(MainWindowControls::Dac::Volume);
  return readGroup(dac.modes, dac.level, dac.frequencyList);
}

DacSetting pitchDacSetting(TForm1& form) {
  const auto dac = form.dacGroup(MainWindowControls::Dac::Pitch);
  return readGroup(dac.modes, dac.level, dac.frequencyList);
}

}  // namespace quelin
