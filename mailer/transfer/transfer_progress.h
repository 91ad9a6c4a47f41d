#pragma once
// The progress of one transfer direction as both engines compute it (`HydraShowProgress`, `ZModemShowProgress`)
// into the shared `MailerProgress`, and `ResetTransferCounters`.

#include <cstdint>
#include <string>

#include "mailer/status/session_status.h"

namespace mailer {

struct DirectionCounters
{
    std::string file_name;
    std::int64_t file_size = 0;
    std::int64_t position = 0;        // in the file in hand
    std::int64_t start_offset = 0;    // where this file's transfer began
    std::int64_t finished = 0;        // bytes of the files this direction finished before
    std::int64_t expected_total = 0;  // the whole direction when known, else 0
    std::int64_t start_ms = 0;        // the direction's start on the line's clock
};

// The fields the window shows, computed from the counters at the time given (no zero divisor anywhere).
struct DirectionFigures
{
    std::string status;  // "%s %s" name and size text, then " (%02d:%02d:%02d) " of the time left
    int rate = 0;
    int position = 0;
    int maximum = 0;
    int percentage = 0;
    int elapsed = 0;
};
DirectionFigures ComputeProgress(const DirectionCounters& counters, std::int64_t now_ms);

// The figures into the direction, the cost display brought up to date, and "UPDATE_MAILER" (at most four times
// a second unless forced).
void ShowTransferProgress(TransferDirection& direction, const DirectionCounters& counters, std::int64_t now_ms,
                          bool force = false);

// `ResetTransferCounters`: that direction's numbers 0 and its text "", then the cost display and the window.
void ResetTransferCounters(bool receive_side);

}  // namespace mailer
