#include <array>
#include <cstring>

#include "form/pages/firmware_write.h"
#include "form/pages/general_info_text.h"
#include "form/pages/pages.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "model/number_text.h"
#include "model/serial_name.h"
#include "protocol/commands.h"
#include "protocol/replies.h"
#include "session/conversation.h"
#include "session/state_table.h"

namespace quelin {

// The identity cycle of the General Info page: every reply leads to the next request, so
// while the page is shown the whole identity and all live values are read again and again.
namespace {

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

void next(TForm1& form, const Frame& command, InfoState state) {
  sendCommandAndSetState(form.state(), command, state);
}

void onEcho(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  state.deviceMode = kDeviceUnknown;
  if (frame.data2() == cmd::kPingData2 && frame.data4() == cmd::kPingData4) {
    if (frame.data3() == cmd::kEchoNormal) {
      state.deviceMode = kDeviceNormal;
    } else if (frame.data3() == cmd::kEchoLimited) {
      state.deviceMode = kDeviceLimited;
    }
  }
  if (state.deviceMode == kDeviceUnknown) {
    next(form, cmd::cmdPing(), infoAwaitEcho);
    return;
  }
  next(form, cmd::cmdReadModel(0), infoModelFirst);
}

void onModelFirst(TForm1& form, const Frame& frame) {
  showConnected(form);
  form.state().identityText = frameBytesText(frame);
  next(form, cmd::cmdReadModel(8), infoModelSecond);
}

void onModelSecond(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  state.identityText += frameBytesText(frame);
  form.Panel11.setCaption(untilFirstZero(state.identityText));
  next(form, cmd::cmdReadSerialId(0), infoSerialFirst);
}

void onSerialFirst(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  state.identityText = serialIdLowText(frame);
  const std::string bytes = frameBytesText(frame);
  std::memcpy(state.serialIdBytes.data(), bytes.data(), 8);
  next(form, cmd::cmdReadSerialId(1), infoSerialSecond);
}

void onSerialSecond(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  state.identityText = serialIdHighText(frame) + state.identityText;
  form.Panel7.setCaption(state.identityText);
  const std::string bytes = frameBytesText(frame);
  std::memcpy(state.serialIdBytes.data() + 8, bytes.data(), 4);
  form.Panel25.setCaption(makeSerialName(state.serialIdBytes));
  next(form, cmd::cmdReadSerialName(), infoSerialName);
}

void onSerialName(TForm1& form, const Frame& frame) {
  form.Panel12.setCaption(untilFirstZero(frameBytesText(frame)));
  // A limited instrument tells nothing beyond its name: start over.
  if (form.state().deviceMode == kDeviceNormal) {
    next(form, cmd::cmdReadFirmwareVersion(), infoFirmware);
  } else {
    next(form, cmd::cmdPing(), infoAwaitEcho);
  }
}

void onFirmware(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  state.identityText = firmwareVersionText(frame);
  form.Panel18.setCaption(state.identityText);
  next(form, cmd::cmdReadClock(), infoClock);
}

void onClock(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  const ClockReading clock = readClock(frame);
  state.refClock.store(clock.refClock);
  state.beatOffset.store(clock.beatOffset);
  form.Label24.setCaption(fixedNotation(clock.secondFrequency * 0.001f, 8, 2) + " kHz");
  form.Panel14.setCaption(fixedNotation(clock.beatOffset * 0.001f, 8, 2) + " kHz");
  next(form, cmd::cmdReadPitchCount(), infoPitchCount);
}

void onPitchCount(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  const float audio = static_cast<float>(static_cast<std::uint32_t>(frame.word1)) / 256.0f;
  form.Edit23.setText(fixedNotation(audio, 8, 2) + " Hz");
  const auto periodCount = frame.word2;
  if (periodCount <= 0) {
    form.Panel15.setCaption(" - - - ");
    form.Panel17.setCaption(" - - - ");
  } else {
    const float variable = 8192.0f * state.refClock.load() / static_cast<float>(periodCount);
    form.Panel15.setCaption(fixedNotation(variable * 0.001f, 8, 2) + " kHz");
    form.Panel17.setCaption(fixedNotation(state.beatOffset.load() - variable, 8, 2) + " Hz");
  }
  next(form, cmd::cmdReadStatus(), infoVoiceAttack);
}

void onVoiceAttack(TForm1& form, const Frame& frame) {
  form.Panel19.setCaption(attackText(frame.data4()));
  form.Panel20.setCaption(currentVoiceText(frame.data3(), frame.data2()));
  next(form, cmd::cmdReadLevels(), infoLevels);
}

void onLevels(TForm1& form, const Frame& frame) {
  form.Panel13.setCaption(std::to_string(static_cast<std::int16_t>(frame.data1())));
  form.Panel16.setCaption(outputVolumeText(frame.data3(), frame.data4()));
  next(form, cmd::cmdPing(), infoAwaitEcho);
}

// The identity cycle, and the firmware write that "Load firmware" starts.
constexpr std::array<session::StateStep<TForm1>, 13> kInfoStates{{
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
    {firmwareSendBlock, onFirmwareSendBlock},
    {firmwareCheckBlock, onFirmwareCheckBlock},
}};

constexpr const char* kNoValue = "- - -";

// The instrument is gone: every identity and live value is blanked.
void onSilence(TForm1& form) {
  showDisconnected(form);
  for (Control* panel : {&form.Panel7, &form.Panel16, &form.Panel11, &form.Panel17, &form.Panel12, &form.Panel18,
                         &form.Panel13, &form.Panel19, &form.Panel14, &form.Panel20, &form.Panel15, &form.Label24}) {
    panel->setCaption(kNoValue);
  }
  // The instrument vanished in the middle of a firmware write. A notice that already shows
  // tells of a write that has ended, more exactly than this one would, and the restart went
  // with it: neither is repeated, so the notice keeps its text and an instrument that comes
  // back from its restart is not restarted again at every silent tick before it can answer.
  if (form.ProgressBar4.visible() && !form.Panel23.visible()) {
    form.showTransferError("Data transfer error.", "Process aborted.");
    sendCommand(form.state(), cmd::cmdRestart());
  }
  // The state the keep-alive ping that follows starts the cycle over in.
  form.Edit24.setText(std::to_string(session::kHandshakeState));
}

void onEnter(TForm1& form) {
  sendCommand(form.state(), cmd::cmdSetMode(cmd::kModeIdle, cmd::kIdleAnnounce));
  form.setFocus(&form.Button16);
}

}  // namespace

void registerGeneralInfoPage(TForm1& form, session::PageRegistry& pages) {
  session::PageHandlers handlers;
  handlers.converses = true;
  handlers.onEnter = [&form] { onEnter(form); };
  handlers.onFrame = [&form](const Frame& frame) {
    session::runStateTable<TForm1>(kInfoStates, form.state().processState.load(), form, frame);
  };
  handlers.onSilence = [&form] { onSilence(form); };
  pages.add(page::kGeneralInfo, std::move(handlers));
}

}  // namespace quelin
