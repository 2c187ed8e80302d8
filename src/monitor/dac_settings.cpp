#include "monitor/dac_settings.h"

#include <cmath>

#include "app/number_text.h"
#include "app/tform1.h"

namespace quelin {

namespace {

constexpr std::int32_t kFirstWaveformMode = 2;

DacSetting readGroup(Control* const (&buttons)[5], const Control& level, const Control& frequencies) {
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
  Control* const buttons[5] = {&form.RadioButton17, &form.RadioButton18, &form.RadioButton19, &form.RadioButton20,
                               &form.RadioButton21};
  return readGroup(buttons, form.Edit17, form.ComboBox3);
}

DacSetting pitchDacSetting(TForm1& form) {
  Control* const buttons[5] = {&form.RadioButton22, &form.RadioButton23, &form.RadioButton24, &form.RadioButton25,
                               &form.RadioButton26};
  return readGroup(buttons, form.Edit18, form.ComboBox4);
}

}  // namespace quelin
