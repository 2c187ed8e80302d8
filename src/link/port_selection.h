#pragma once

#include <string>

namespace quelin {

class TForm1;

// Start-up: opens the saved port (or the one the command line names) and shows it in the
// status texts; a failure shows the window and then its message, and the program runs on
// without a port. Nothing is saved.
void openPortAtStartup(TForm1& form, const std::string& name);

// Closing the current port, before another is opened: input off, the idle-mode frame on the
// port that is about to close, then the port itself.
void closeCurrentPort(TForm1& form);

}  // namespace quelin
