#pragma once

#include <termios.h>

namespace quelin {

// The terminal calls the line settings go through, replaceable so that their failures can be tested.
struct TermiosCalls {
  int (*getAttributes)(int fd, termios* settings) = ::tcgetattr;
  int (*setAttributes)(int fd, int when, const termios* settings) = ::tcsetattr;
};

}  // namespace quelin
