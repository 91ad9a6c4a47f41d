#pragma once
// The texts the transfers show: file sizes, the protocol library's statuses and the ZModem engine's exit codes.

#include <cstdint>
#include <string>

namespace mailer {

// `FormatSizeText`: "%d byte " up to 1024 bytes, "%6.1f Kb " up to 1 MB, else "%6.1f Mb " (the unit words in
// Russian for the Russian interface).
std::string FormatSizeText(std::uint64_t size);

// `ZModemStatusText`: -9999 "ZModem TIMEOUT" to -9994 "ZModem ERROR BAD STRUCTURE"; any other status "OK".
std::string ZModemStatusText(int status);

// The ZModem engine's exit codes.
enum ZModemExit : int {
    kZModemOk = 0,
    kZModemIoError = 1,      // I/O error or carrier lost
    kZModemRemoteAbort = 2,  // cancelled or aborted by the other side
    kZModemLocalAbort = 3,   // operator abort, too many tries, a remote command, a remote that sends itself
};
// "OK", "ZModem I/O error", "ZModem ABORT initiated by remote", "ZModem user abort"; any other code "OK".
std::string ZModemExitText(int code);

}  // namespace mailer
