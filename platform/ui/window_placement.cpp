#include "platform/ui/window_placement.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace platform::ui {

std::string FormatPlacement(const WindowPlacement& p)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", p.length, p.flags, p.show_cmd, p.min_position.x,
                  p.min_position.y, p.max_position.x, p.max_position.y, p.normal.left, p.normal.top, p.normal.right,
                  p.normal.bottom);
    return buf;
}

Rect FitOnWorkArea(const Rect& frame, const Rect& work, bool resizable)
{
    int width = frame.Width();
    int height = frame.Height();
    if (resizable) {
        width = std::min(width, work.Width());
        height = std::min(height, work.Height());
    }
    const int left = std::max(work.left, std::min(frame.left, work.right - width));
    const int top = std::max(work.top, std::min(frame.top, work.bottom - height));
    return {left, top, left + width, top + height};
}

bool ParsePlacement(std::string_view text, WindowPlacement& out)
{
    int v[11];
    std::size_t pos = 0;
    for (int i = 0; i < 11; ++i) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        const char* begin = text.data() + pos;
        const char* end = text.data() + text.size();
        if (begin < end && *begin == '+')
            ++begin;
        auto [ptr, ec] = std::from_chars(begin, end, v[i]);
        if (ec != std::errc())
            return false;
        pos = static_cast<std::size_t>(ptr - text.data());
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        if (i < 10) {
            if (pos >= text.size() || text[pos] != ',')
                return false;
            ++pos;
        }
    }
    out.length = v[0];
    out.flags = v[1];
    out.show_cmd = v[2];
    out.min_position = {v[3], v[4]};
    out.max_position = {v[5], v[6]};
    out.normal = {v[7], v[8], v[9], v[10]};
    return true;
}

}  // namespace platform::ui
