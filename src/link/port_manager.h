#pragma once

#include <string>
#include <vector>

#include "app/platform.h"
#include "app/session_state.h"

namespace quelin {

// Opens and closes the instrument's port and owns it while it is open.
class PortManager {
 public:
  virtual ~PortManager() = default;

  // Entries for the port list, in list order.
  virtual std::vector<std::string> listEntries() { return {}; }
  // Opens the saved port at start-up; shows its own messages; leaves portKind 0 on failure.
  virtual void openAtStartup(const std::string& savedName, SessionState& state, UserInterface& ui);
  // Closes whatever is open (idle-mode frame first, reader stopped before the handle closes).
  virtual void closeCurrent(SessionState& state);
};

}  // namespace quelin
