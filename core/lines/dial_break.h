#pragma once
// The emergency dial break: every dial is recorded, and once more than the allowed number of dials fall
// within the time window the break latches and stops all dialling until it is reset.

#include <cstdint>
#include <vector>

namespace core {

struct DialBreakSetting
{
    bool on = false;
    int max_dials = 0;       // line 0 of "dialbrk.cfg"
    int window_seconds = 0;  // line 1
};

class DialBreak
{
public:
    // Records a dial at a time in seconds since 1970; false when there was no memory for it.
    bool Record(std::int64_t now);
    // False when dialling must stop: the break is latched, or the newest dials within the window (absolute
    // difference from now) reach the maximum, which latches it.
    bool Allows(const DialBreakSetting& setting, std::int64_t now);
    void Reset();

    bool Latched() const { return m_latched; }
    std::size_t Count() const { return m_dials.size(); }

private:
    static constexpr std::size_t kGrowBy = 1000;

    std::vector<std::int32_t> m_dials;  // times of the dials, oldest first
    bool m_latched = false;
};

// The process-wide break of the mailer, on the call clock and "dialbrk.cfg" (its first header integer
// switches the check on).
int RecordDialAttempt();  // 1, or "E_MEM_OUT" and 0
int DialBreakAllows();    // 0 when dialling must stop, else 1
int ResetDialBreak();     // frees the table, clears the count and the latch; 1

}  // namespace core
