#pragma once
// What a waiting modem says, cut into lines: a ring is its "RING" line (also with the caller's number behind
// it); every other byte is dropped.

#include <cstdint>
#include <string>

namespace mailer {

class RingLineReader
{
public:
    // One byte from the line; true when it completed a RING line.
    bool Add(std::uint8_t byte);

private:
    std::string m_line;
};

}  // namespace mailer
