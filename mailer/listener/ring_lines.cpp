#include "mailer/listener/ring_lines.h"

namespace mailer {

namespace {

constexpr std::size_t kMaxLine = 80;

}  // namespace

bool RingLineReader::Add(std::uint8_t byte)
{
    if (byte == '\r' || byte == '\n') {
        std::string line;
        line.swap(m_line);
        while (!line.empty() && line.front() == ' ')
            line.erase(0, 1);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        return line == "RING" || line.rfind("RING ", 0) == 0;
    }
    if (m_line.size() < kMaxLine)
        m_line.push_back(static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte));
    return false;
}

}  // namespace mailer
