#pragma once
// Opening a serial device (a tty, or the slave side of a pseudo-terminal) for the port operations: the UUCP lock
// first, then the device without becoming its controlling terminal, exclusive use (TIOCEXCL), raw mode with
// CLOCAL (the modem lines are read, never acted on by the driver) and HUPCL cleared, so closing the port does
// not drop DTR under a modem that the listener reopens every few seconds.

#include <memory>
#include <string>

#include "platform/serial/line.h"

namespace platform::serial {

// The open line, or null with the reason in error.
std::unique_ptr<Line> OpenTtyDevice(const std::string& path, std::string& error);

}  // namespace platform::serial
