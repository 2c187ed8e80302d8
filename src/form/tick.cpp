#include "form/pages/pages.h"
#include "form/tform1.h"
#include "link/port_manager.h"
#include "model/number_text.h"
#include "session/conversation.h"

namespace quelin {

std::string tickDurationText(TForm1& form) {
  SessionState& state = form.state();
  const double seconds = static_cast<double>(form.platform().clock.performanceCounter() - state.tickStartTime) /
                         static_cast<double>(state.perfFrequency > 0 ? state.perfFrequency : 1);
  return "  " + fixedNotation(seconds, 10, 4) + " сек";
}

bool streamRequestDue(const TForm1& form) {
  return (form.Timer1.tag() & session::kStreamRequestMask) == 0;
}

// The 10 ms tick: counts itself in Timer1's tag, lets the port layer bring back a port whose
// device went away and came back, and lets the conversation engine serve the page shown.
void TForm1::Timer1Timer(Control&) {
  Timer1.setTag(Timer1.tag() + 1);
  state_.tickStartTime = platform_.clock.performanceCounter();
  ports_.keepOpen(state_);
  conversation_.tick();
}

}  // namespace quelin
