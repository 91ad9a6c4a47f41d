#pragma once
// The port operations of the serial-line library, by the names the mailer, the BBS and the fax code call them.
// A port is the COM number less one (0 is COM1); port 250 is the ISDN line, whose data connection the byte
// operations reach as well (isdn.h). COM n is the device that the port-device setting names (default
// /dev/ttyS<n-1>); tests and programs may put any line under a port instead. Booleans answer the question the
// callers ask; time-outs are in milliseconds and run on the line's own clock (line.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/serial/line.h"

namespace platform::serial {

using Port = int;
constexpr Port kIsdnPort = 250;
constexpr int kPortCount = 256;

// `ComClearBuffer` directions.
constexpr int kReceiveBuffer = 0;
constexpr int kTransmitBuffer = 1;

// The device of COM n (1-based); the default resolver gives /dev/ttyS<n-1>. The station installs one that reads
// its setting.
void SetPortDeviceResolver(std::function<std::string(int com_number)> resolver);
std::string PortDevice(Port port);

// How `ComOpenPort` opens a port; the default opens PortDevice as a tty (tty_device.h). On failure the opener
// returns null and says why.
using PortOpener = std::function<std::unique_ptr<Line>(Port port, std::string& error)>;
void SetPortOpener(PortOpener opener);

// Puts an open line under the port (an end of the pair, standard input and output), closing what was there.
void ComAttachLine(Port port, std::unique_ptr<Line> line);
// Why the port's last open failed; empty after a success.
std::string ComLastError(Port port);

// `ComOpenPort`: true when the port is open afterwards (an open port stays as it is).
bool ComOpenPort(Port port);
// `ComSetLine`: baud, data bits 7 or 8, stop bits 1 or 2, parity 'N', 'O' or 'E', flow kFlowHardware and
// kFlowSoftware.
bool ComSetLine(Port port, int baud, int data_bits, int stop_bits, char parity, int flow);
// `ComClosePort`: closes the port (a port that is not open is fine).
void ComClosePort(Port port);
// `ComPortValid`: the port is open.
bool ComPortValid(Port port);
// `ComEnableFifo`: the UART's FIFO is the driver's business here; true for an open port.
bool ComEnableFifo(Port port, int trigger_level);
// `ComSetTransferMode`: 1 right before a file transfer, 0 after it; nothing changes on the line.
void ComSetTransferMode(Port port, int on);
int ComTransferMode(Port port);

// `ComWriteChar` and `ComPutChar`: one byte, waiting up to kDefaultWriteTimeoutMs for room.
constexpr int kDefaultWriteTimeoutMs = 1000;
bool ComWriteChar(Port port, char c);
bool ComPutChar(Port port, std::uint8_t byte);
// `ComWriteByteTimeout`: true when the byte was written within the time-out.
bool ComWriteByteTimeout(Port port, std::uint8_t byte, int timeout_ms);
// `ComReadByteTimeout`: true when a byte came within the time-out.
bool ComReadByteTimeout(Port port, std::uint8_t& byte, int timeout_ms);
// `ComWriteBlock` and `ComReadBlock`: the count written or read, all of the length unless the time-out (for
// the whole block) or the line's end came first.
std::size_t ComWriteBlock(Port port, const void* data, std::size_t length, int timeout_ms);
std::size_t ComReadBlock(Port port, void* data, std::size_t length, int timeout_ms);
// `ComRxCount`: bytes waiting to be read.
int ComRxCount(Port port, int unused = 0);
// `ComClearBuffer`: drops what waits in that direction.
void ComClearBuffer(Port port, int direction);
// `ComCarrier`: DCD, or on a line without modem lines the other end still being there.
bool ComCarrier(Port port);

// Waits until what was written has left the port; false after the time-out.
bool ComDrain(Port port, int timeout_ms);
// DTR on or off; false where the line has none.
bool ComSetDtr(Port port, bool on);
// DTR and RTS set together; false where the line has no modem lines.
bool ComSetModemControl(Port port, bool dtr, bool rts);
// The descriptor to poll() for the port's input, -1 where there is none (the in-process pair, a closed port).
int ComPollDescriptor(Port port);
// Ends the call: DTR dropped for a moment on a modem line, the port closed on any other line.
void ComHangUp(Port port);
// The port's clock: its time in milliseconds and a pause on it (the steady clock for a port that is not open).
std::int64_t ComClockMs(Port port);
void ComSleep(Port port, int milliseconds);

}  // namespace platform::serial
