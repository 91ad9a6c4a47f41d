#include "core/lines/isdn_msns.h"

#include "core/lines/line_lists.h"

#include <mutex>

namespace core {

namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool ParseIsdnMsns(std::string_view line, MsnSlots& slots, const std::function<void(const char*)>& log)
{
    slots = {};
    line = Trim(line);
    if (line.empty())
        return false;
    int taken = 0;
    while (!line.empty()) {
        const std::size_t comma = line.find(',');
        const std::string_view raw = line.substr(0, comma);
        line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1);
        std::string_view piece = Trim(raw);
        if (piece.empty())
            continue;  // empty pieces between commas are no numbers
        if (taken == kMaxMsns) {
            log("Maximum of 3 MSN exceeded");
            return false;
        }
        std::string digits;
        if (piece.size() > kMaxMsnPiece) {
            log("MSN input specification too long!");
        } else {
            for (const char c : piece) {
                if (c >= '0' && c <= '9')
                    digits += c;
            }
        }
        slots[static_cast<std::size_t>(taken++)] = digits;
    }
    return true;
}

}  // namespace core
