#include "form/tform1.h"
#include "link/frame_sender.h"
#include "link/port_manager.h"
#include "link/port_selection.h"
#include "protocol/commands.h"

// The port choice of the Misc page: the list, opening the picked entry, and the start-up open.

namespace quelin {

namespace {

constexpr const char* kNoPortText = " Port: None";
constexpr const char* kPortTextPrefix = " Port: ";
constexpr const char* kOpeningText = "   wait...";
constexpr const char* kPauseText = " Pause";

void showMessages(UserInterface& ui, const std::vector<std::string>& messages) {
  for (const std::string& message : messages) {
    showMessage(ui, message);
  }
}

void showFailure(UserInterface& ui, const std::string& failure) {
  ui.showWindow();
  showMessage(ui, failure);
}

// A MIDI attempt keeps "   wait..." in Edit31 until it succeeds; the others show the port's own
// name (the normalised COM name, the device path) while they try.
bool showsNameWhileOpening(PortFamily family) {
  return family == PortFamily::Com || family == PortFamily::Device || family == PortFamily::Demo;
}

}  // namespace

void openPortAtStartup(TForm1& form, const std::string& name) {
  const PortOpenResult result = form.ports().open(name, OpenVariant::Startup, form.state());
  if (result.family == PortFamily::Other) {
    return;
  }
  form.Edit31.setText(result.portText);
  if (!result.failure.empty()) {
    showFailure(form.platform().ui, result.failure);
    return;
  }
  showMessages(form.platform().ui, result.notices);
  form.Panel26.setCaption(kPortTextPrefix + form.Edit31.text());
}

void closeCurrentPort(TForm1& form) {
  form.state().inputEnabled.store(0);
  sendCommand(form.state(), cmd::cmdSetMode(cmd::kModeIdle));
  form.ports().closeCurrent(form.state());
}

void TForm1::ComboBox5DropDown(Control&) {
  Memo2.show();
  platform_.ui.repaintNow();
  const int remembered = ComboBox5.itemIndex();
  ComboBox5.clearItems();
  for (const std::string& entry : ports_.listEntries()) {
    ComboBox5.addItem(entry);
  }
  // The same position as before, even if the list now holds other entries.
  ComboBox5.setItemIndex(remembered);
  Memo2.hide();
}

void TForm1::ComboBox5Change(Control&) {
  Edit31.setText(kOpeningText);
  platform_.ui.repaintNow();
  Panel26.setCaption(kNoPortText);
  closeCurrentPort(*this);

  const int index = ComboBox5.itemIndex();
  if (index < 0 || index >= static_cast<int>(ComboBox5.items().size())) {
    return;
  }
  const std::string entry = ComboBox5.items()[static_cast<std::size_t>(index)];
  // Saved before the attempt, so that the next start tries it again even if it fails now.
  platform_.settings.write(kCommunicationPortKey, entry);

  const PortOpenResult result = ports_.open(entry, OpenVariant::FromList, state_);
  if (showsNameWhileOpening(result.family)) {
    Edit31.setText(result.portText);
  }
  if (!result.failure.empty()) {
    showFailure(platform_.ui, result.failure);
    return;
  }
  if (result.opened) {
    showMessages(platform_.ui, result.notices);
    state_.inputEnabled.store(1);
    Panel26.setCaption(kPortTextPrefix + result.portText);
    Panel24.setCaption(kPauseText);
    Panel24.setColor(colors::kButtonFace);
    if (result.family == PortFamily::Midi) {
      // A MIDI instrument gets the idle-mode command a start-up would have sent it.
      sendCommand(state_, cmd::cmdSetMode(cmd::kModeIdle, cmd::kIdleAnnounce));
    }
  }
  Edit31.setText(entry);
}

}  // namespace quelin
