#include "link/port_manager.h"

namespace quelin {

void PortManager::openAtStartup(const std::string&, SessionState&, UserInterface&) {}

void PortManager::closeCurrent(SessionState& state) {
  state.portKind.store(PortKind::None);
}

}  // namespace quelin
