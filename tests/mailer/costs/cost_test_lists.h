#pragma once
// What the cost tests share: a list of lines with its header numbers, and the time zone UTC for one test.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_list.h"

namespace testsupport {

inline core::CConfigList CostList(std::vector<std::string> lines, int int1 = 0, int int3 = 0)
{
    core::CConfigList list;
    list.Assign(std::move(lines));
    list.INT1 = int1;
    list.INT3 = int3;
    return list;
}

// TZ is UTC while it lives, as it was afterwards.
class UtcZone
{
public:
    UtcZone()
    {
        if (const char* tz = std::getenv("TZ"))
            m_old = tz;
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    ~UtcZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    UtcZone(const UtcZone&) = delete;
    UtcZone& operator=(const UtcZone&) = delete;

private:
    std::optional<std::string> m_old;
};

}  // namespace testsupport
