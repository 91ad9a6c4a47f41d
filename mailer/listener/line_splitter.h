#pragma once
// The line splitter of a modem line shared with a telephone: a ring is taken only when it follows the
// previous one within the ring interval of the incoming-times setup (its header: devices in INT3, bit 0 the
// first and bit 1 the second modem; the interval in seconds in INT4 and INT5).

#include <array>
#include <cstdint>

namespace mailer {

struct LineSplitterSetup
{
    int devices = 0;
    int minimum = 0;
    int maximum = 0;
};
// From "incomet.cfg" as the run holds it.
LineSplitterSetup CurrentLineSplitterSetup();

class LineSplitter
{
public:
    // `LineSplitterCheck` for line 1 or 2 at the time in seconds: true when this ring is to be ignored.
    bool Check(int line, const LineSplitterSetup& setup, std::int64_t now);

private:
    std::array<std::int64_t, 2> m_last{};
    std::array<bool, 2> m_heard{};
};

}  // namespace mailer
