#include "reader/mainwnd/timer_rules.h"

namespace reader {

std::string FormatMailCounter(int lines, int selected, int unread, bool bbs_area)
{
    if (bbs_area)
        return lines > 0 ? std::to_string(lines) : std::string();
    if (lines > 0 && unread <= 0)
        return std::to_string(selected) + "/" + std::to_string(lines);
    if (lines > 0)
        return std::to_string(selected) + "/" + std::to_string(lines) + "(" + std::to_string(unread) + ")";
    if (unread > 0)
        return '(' + std::to_string(unread) + ')';
    return {};
}

}  // namespace reader
