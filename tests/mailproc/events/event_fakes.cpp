#include "tests/mailproc/events/event_fakes.h"

#include <algorithm>

namespace eventsfix {

bool FakePorts::Logged(const std::string& line) const
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

int FakePorts::Count(const std::string& what) const
{
    return static_cast<int>(std::count(happened.begin(), happened.end(), what));
}

std::string EventLine(const std::map<int, std::string>& fields)
{
    std::string line;
    for (int n = 0; n < 28; ++n) {
        if (n > 0)
            line += '\t';
        const auto it = fields.find(n);
        if (it != fields.end())
            line += it->second;
    }
    return line;
}

}  // namespace eventsfix
