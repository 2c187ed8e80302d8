/*
 * Reads the instrument's identity and live values on the General Info page as a chain of single
 * requests. Each handler shows one reply, then sends the next command together with the state that
 * will pick up its answer. serveGeneralInfo finds the handler for processState in kInfoCycle. The
 * echo check sets deviceMode, which decides after the serial name whether the chain goes on or
 * returns to the ping. The levels reply also ends with a ping, so the cycle repeats while the page
 * is shown.
 */
#include <array>
#include <cstring>

#include "app/number_text.h"
#include "app/serial_name.h"
#include "app/tform1.h"
#include "session/commands.h"
#include "session/identity_text.h"
#include "session/session_pages.h"

namespace quelin {

// The identity cycle of the General Info page: every reply leads to the next request, so
// while the page is shown the whole identity and all live values are read again and again.
namespace {

// These values travel with each request and are matched in kInfoCycle. The numbers jump from 7 to
// 20, and only the listed values have a handler.
enum InfoState : std::int32_t {
  infoAwaitEcho = 0,
  infoModelFirst = 1,
  infoModelSecond = 2,
  infoSerialFirst = 3,
  infoSerialSecond = 4,
  infoSerialName = 5,
  infoFirmware = 6,
  infoClock = 7,
  infoPitchCount = 20,
  infoVoiceAttack = 21,
  infoLevels = 22,
};

constexpr std::int32_t kDeviceUnknown = -1;
constexpr std::int32_t kDeviceLimited = 0;
constexpr std::int32_t kDeviceNormal = 1;

void next(TForm1& form, const Command& command, InfoState state) {
  sendCommandAndSetState(form.state(), command, state);
}

// deviceMode is reset to unknown on every echo. A reply that does not match sends a new ping and
// stays in infoAwaitEcho; only a matching echo goes on to the model.
void onEcho(TForm1& form, const MailboxFrame& frame) {
  SessionState& state = form.state();
  state.deviceMode = kDeviceUnknown;
  if (frame.data2 == cmd::kPingData2 && frame.data4 == cmd::kPingData4) {
    if (frame.data3 == cmd::kEchoNormal) {
      state.deviceMode = kDeviceNormal;
    } else if (frame.data3 == cmd::kEchoLimited) {
      state.deviceMode = kDeviceLimited;
    }
  }
  if (state.deviceMode == kDeviceUnknown) {
    next(form, cmd::cmdPing(), infoAwaitEcho);
    return;
  }
  next(form, cmd::cmdReadModel(0), infoModelFirst);
}

// The model name comes in two eight-byte replies, at offsets 0 and 8. This first reply is also the
// first sign of a live link, so the status strip shows connected here.
void onModelFirst(TForm1& form, const MailboxFrame& frame) {
  showConnected(form);
  form.state().identityText = frameBytesText(frame);
  next(form, cmd::cmdReadModel(8), infoModelSecond);
}

void onModelSecond(TForm1& form, const MailboxFrame& frame) {
  SessionState& state = form.state();
  state.identityText += frameBytesText(frame);
  form.Panel11.setCaption(untilFirstZero(state.identityText));
  next(form, cmd::cmdReadSerialId(0), infoSerialFirst);
}

void onSerialFirst(TForm1& form, const MailboxFrame& frame) {
  SessionState& state = form.state();
  // The first serial reply gives the four low groups and bytes 0 to 7 of serialIdBytes. The second
  // reply adds bytes 8 to 11, so the serial name is only made once both have arrived.
  state.identityText = serialIdLowText(frame);
  const std::string bytes = frameBytesText(frame);
  std::memcpy(state.serialIdBytes.data(), bytes.data(), 8);
  next(form, cmd::cmdReadSerialId(1), infoSerialSecond);
}

void onSerialSecond(TForm1& form, const MailboxFrame& frame) {
  SessionState& state = form.state();
  state.identityText = serialIdHighText(frame) + state.identityText;
  form.Panel7.setCaption(state.identityText);
  const std::string bytes = frameBytesText(frame);
  std::memcpy(state.serialIdBytes.data() + 8, bytes.data(), 4);
  form.Panel25.setCaption(makeSerialName(state.serialIdBytes));
  next(form, cmd::cmdReadSerialName(), infoSerialName);
}

void onSerialName(TForm1& form, const MailboxFrame& frame) {
  form.Panel12.setCaption(untilFirstZero(frameBytesText(frame)));
  // A limited instrument tells nothing beyond its name: start over.
  if (form.state().deviceMode == kDeviceNormal) {
    next(form, cmd::cmdReadFirmwareVersion(), infoFirmware);
  } else {
    next(form, cmd::cmdPing(), infoAwaitEcho);
  }
}

void onFirmware(TForm1& form, const MailboxFrame& frame) {
  SessionState& state = form.state();
  state.identityText = firmwareVersionText(frame);
  form.Panel18.setCaption(state.identityText);
  next(form, cmd::cmdReadClock(), infoClock);
}

void onClock(TForm1& form, const MailboxFrame& frame) {
  SessionState& state = form.state();
  const ClockReading clock = readClock(frame);
  state.refClock.store(clock.refClock);
  state.beatOffset.store(clock.beatOffset);
  form.Label24.setCaption(fixedNotation(clock.secondFrequency * 0.001f, 8, 2) + " kHz");
  form.Panel14.setCaption(fixedNotation(clock.beatOffset * 0.001f, 8, 2) + " kHz");
  next(form, cmd::cmdReadPitchCount(), infoPitchCount);
}

void onPitchCount(TForm1& form, const MailboxFrame& frame) {
  SessionState& state = form.state();
  // Data1 and Data2 form a 32-bit frequency in 1/256 Hz. For example, the word 0x00010000 (65536)
  // shows as 256.00 Hz.
  const float audio = static_cast<float>(wordOf(frame.data1, frame.data2)) / 256.0f;
  form.Edit23.setText(fixedNotation(audio, 8, 2) + " Hz");
  const auto periodCount = static_cast<std::int32_t>(wordOf(frame.data3, frame.data4));
  // A count of 0, or one that is negative as a signed value, shows dashes instead of dividing.
  if (periodCount <= 0) {
    form.Panel15.setCaption(" - - - ");
    form.Panel17.setCaption(" - - - ");
  } else {
    // variable = 8192 * refClock / periodCount, using the refClock stored by onClock. With
    // refClock 1,000,000 and periodCount 8192, the result is 1,000,000 Hz, shown as 1000.00 kHz.
    // The second panel shows beatOffset minus that value, in Hz.
    const float variable = 8192.0f * state.refClock.load() / static_cast<float>(periodCount);
    form.Panel15.setCaption(fixedNotation(variable * 0.001f, 8, 2) + " kHz");
    form.Panel17.setCaption(fixedNotation(state.beatOffset.load() - variable, 8, 2) + " Hz");
  }
  // The status reply goes to onVoiceAttack, which takes the attack from Data4, the voice from
  // Data3 and its ticks from Data2.
  next(form, cmd::cmdReadStatus(), infoVoiceAttack);
}

void onVoiceAttack(TForm1& form, const MailboxFrame& frame) {
  form.Panel19.setCaption(attackText(frame.data4));
  form.Panel20.setCaption(currentVoiceText(frame.data3, frame.data2));
  next(form, cmd::cmdReadLevels(), infoLevels);
}

void onLevels(TForm1& form, const MailboxFrame& frame) {
  // Data1 is shown as a signed 16-bit value, so 0xFFFF reads as -1.
  form.Panel13.setCaption(std::to_string(static_cast<std::int16_t>(frame.data1)));
  form.Panel16.setCaption(outputVolumeText(frame.data3, frame.data4));
  next(form, cmd::cmdPing(), infoAwaitEcho);
}

struct InfoStep {
  InfoState state;
  void (*handle)(TForm1&, const MailboxFrame&);
};

constexpr std::array<InfoStep, 11> kInfoCycle{{
    {infoAwaitEcho, onEcho},
    {infoModelFirst, onModelFirst},
    {infoModelSecond, onModelSecond},
    {infoSerialFirst, onSerialFirst},
    {infoSerialSecond, onSerialSecond},
    {infoSerialName, onSerialName},
    {infoFirmware, onFirmware},
    {infoClock, onClock},
    {infoPitchCount, onPitchCount},
    {infoVoiceAttack, onVoiceAttack},
    {infoLevels, onLevels},
}};

}  // namespace

// The lookup is a linear search over the table. If processState holds a value with no row, nothing
// is sent from here, and the caller still releases the frame.
void serveGeneralInfo(TForm1& form, const MailboxFrame& frame) {
  const std::int32_t current = form.state().processState.load();
  for (const InfoStep& step : kInfoCycle) {
    if (step.state == current) {
      step.handle(form, frame);
      return;
    }
  }
}

}  // namespace quelin
