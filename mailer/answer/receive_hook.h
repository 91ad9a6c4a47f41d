#pragma once
// The progress callback of an answered call's ZModem transfers (`ZmodemReceiveHook`). A file that comes in is
// received into the TEMP folder of its inbound under a name confined to that folder; a partial one left there by
// a broken call is resumed; only a file received whole moves into the inbound. The last offered file is noted in
// "vesk.zcr" for crash recovery. Every call updates the transfer figures of the mailer window.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/zmodemlib/zmodem_library.h"

namespace mailer {

// The crash-recovery record: the file name in 130 bytes (NUL-terminated), the size (32-bit), then year, month,
// day, hour, minute and second as 16-bit words; little-endian.
inline constexpr std::size_t kCrashRecordSize = 146;
inline constexpr const char* kCrashRecoveryName = "vesk.zcr";
std::vector<std::uint8_t> EncodeCrashRecord(const platform::zmodemlib::ZModemFileInfo& file);

struct ReceiveHookOptions
{
    std::string inbound;     // where complete files go
    std::string temp;        // where they are received
    std::string crash_file;  // the crash-recovery file; empty: none is written
    // The session's abort test (user abort, lost carrier); empty: never.
    std::function<bool()> aborted;
    // The clock the rates run on, in milliseconds; empty: the port's.
    std::function<std::int64_t()> now_ms;
};

// The hook for one session's transfers; it keeps what it needs between calls.
platform::zmodemlib::ProgressHook MakeZmodemReceiveHook(ReceiveHookOptions options);

// The offered name as one of ours: "*" becomes "#", "?" becomes "!", then only its last component, control
// characters made '_'; false for a name that names no file ("", ".", "..").
bool ConfineReceivedName(const std::string& offered, std::string& out);

}  // namespace mailer
