/*
 * Counts the ticks in which the instrument stays silent, and once the count passes
 * `link::kSilenceLimit` marks the link disconnected, blanks the readings of the page being shown
 * and pings the instrument again. After that, every further silent tick repeats the same steps.
 * `showConnected` puts the status panel back, but it leaves `idleTicks` as it is.
 */
#include "app/tform1.h"
#include "session/commands.h"
#include "session/session_pages.h"

namespace quelin {

namespace {

constexpr const char* kNoValue = "- - -";

void resetGeneralInfo(TForm1& form) {
  for (Control* panel : {&form.Panel7, &form.Panel16, &form.Panel11, &form.Panel17, &form.Panel12, &form.Panel18,
                         &form.Panel13, &form.Panel19, &form.Panel14, &form.Panel20, &form.Panel15, &form.Label24}) {
    panel->setCaption(kNoValue);
  }
  // A visible `ProgressBar4` is taken to mean that a transfer is running.
  if (form.ProgressBar4.visible()) {
    // The instrument vanished in the middle of a firmware write.
    form.showTransferError("Data transfer error.", "Process aborted.");
    // `runWatchdog` sends its own ping after this, so the restart goes out first.
    sendCommand(form.state(), cmd::cmdRestart());
  }
}

void resetPitchInput(TForm1& form) {
  // The panel may have no canvas; then only the caption is reset.
  if (Canvas* view = form.Panel10.canvas()) {
    view->touch();
  }
  form.Panel9.setCaption(kNoValue);
}

}  // namespace

void showConnected(TForm1& form) {
  form.Panel24.setCaption(" Connected");
  form.Panel24.setColor(colors::kButtonFace);
}

void showDisconnected(TForm1& form) {
  // The port captions are cleared only after a write timed out; plain silence keeps the port
  // shown.
  if (form.state().writeTimedOut.load() != 0) {
    form.Panel26.setCaption(" Port: None");
    form.Edit31.setText(" None");
  }
  form.Panel24.setCaption(" Disconnected!");
  form.Panel24.setColor(colors::kDisconnected);
}

void runWatchdog(TForm1& form) {
  SessionState& state = form.state();
  // `fetch_add` returns the old count, so adding 1 gives this tick's count. If the limit were 3,
  // silent ticks 1 to 3 would return here and the fourth would go on.
  if (state.idleTicks.fetch_add(1) + 1 <= link::kSilenceLimit) {
    return;
  }
  // Staying just above the limit makes every following silent tick ping again.
  state.idleTicks.store(link::kSilenceLimit + 1);
  showDisconnected(form);
  // The page is loaded once, so the switch and the later `Edit24` update agree even if the page
  // changes meanwhile.
  const std::int32_t activePage = state.activePage.load();
  switch (activePage) {
    case page::kGeneralInfo:
      resetGeneralInfo(form);
      break;
    case page::kPitchInput:
      resetPitchInput(form);
      break;
    case page::kVoiceManager:
      form.resetVoiceManagerOnSilence();
      break;
    default:
      break;
  }
  sendCommandAndSetState(state, cmd::cmdPing(), 0);
  if (activePage == page::kGeneralInfo) {
    // This shows the process state as it stands after the ping was sent with state 0.
    form.Edit24.setText(std::to_string(state.processState.load()));
  }
  releaseMailbox(state);  // a reply that raced with the silence is dropped
}

}  // namespace quelin
