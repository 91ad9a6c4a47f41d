#include "core/lines/isdn_msns.h"

#include "core/lines/line_lists.h"
#include "core/logs/mailer_log.h"
#include "core/text/text_trim.h"

#include <mutex>

namespace core {

bool ParseIsdnMsns(std::string_view line, MsnSlots& slots, const std::function<void(const char*)>& log)
{
    slots = {};
    std::string text(line);
    line = TrimString(text);
    if (line.empty())
        return false;
    int taken = 0;
    while (!line.empty()) {
        const std::size_t comma = line.find(',');
        const std::string_view raw = line.substr(0, comma);
        line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1);
        std::string trimmed(raw);
        const std::string_view piece = TrimString(trimmed);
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

namespace core {

namespace {

std::mutex g_msns_lock;
MsnSlots g_msns;

}  // namespace

int LoadIsdnMsns()
{
    const CConfigList list = IsdnAcceptListCopy();
    MsnSlots slots;
    const bool ok = ParseIsdnMsns(list.GetAt(0), slots, [](const char* text) { MailerLogLine(text); });
    const std::lock_guard lock(g_msns_lock);
    g_msns = slots;
    return ok ? 1 : 0;
}

MsnSlots CurrentIsdnMsns()
{
    const std::lock_guard lock(g_msns_lock);
    return g_msns;
}

}  // namespace core
