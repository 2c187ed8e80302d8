#pragma once

#include <sys/types.h>

#include <string>

namespace quelin {

// Whether a character device number belongs to a serial line or a pseudo-terminal slave, by
// the kernel's tty driver table (the text of /proc/tty/drivers). Only such devices are ever
// opened as a port: a saved or typed path cannot make the program open (and so trigger) any
// other character device.
bool isSerialTty(dev_t device, const std::string& driversTable);

// The machine's table; empty when it cannot be read.
std::string readTtyDriversTable();

}  // namespace quelin
