#include "form/pages/pages.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"

namespace quelin {

// The Misc page holds no conversation: each tick lists the frame waiting in the mailbox.
void registerMiscPage(TForm1& form, session::PageRegistry& pages) {
  session::PageHandlers handlers;
  handlers.onEnter = [&form] {
    if (form.Panel24.color() == colors::kButtonFace) {
      form.Panel24.setCaption(status::kPause);
    }
    sendCommand(form.state(), cmd::cmdSetMode(cmd::kModeIdle));
  };
  handlers.onTick = [&form] { form.showConsoleFrame(); };
  pages.add(page::kMisc, std::move(handlers));
}

}  // namespace quelin
