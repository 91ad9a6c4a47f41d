#pragma once
// When to answer: the rings of each line (0 first modem, 1 second modem, 2 ISDN) are counted while they come
// no more than a set time apart; the call is answered at the set number of rings.

#include <array>
#include <cstdint>
#include <string_view>

namespace core {

constexpr int kRingLines = 3;

struct RingSetting
{
    int rings = 0;    // rings before answering
    int seconds = 0;  // a ring later than this after the previous one starts a new count
};

// "rings,seconds" as two decimal numbers; a value that does not read gives 0 for both.
RingSetting ParseRingSetting(std::string_view value);

class RingCounter
{
public:
    // One ring on a line at a time in seconds since 1970; true when the call is to be answered now.
    bool Ring(int line, const RingSetting& setting, std::int64_t now);

private:
    struct LineState
    {
        std::int64_t last_ring = 0;
        int count = 0;
    };
    std::array<LineState, kRingLines> m_lines{};
};

// Reads the line's key of section `Incoming` (`Modem1`, `Modem2`, `ISDN`; default "3,10") and counts the ring
// at the call clock's time on the listener's counter; 1 when the call is to be answered now, else 0.
int CheckRingCount(int line);

}  // namespace core
