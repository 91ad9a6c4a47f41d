#include "mailer/transfer/call_history.h"

#include <algorithm>
#include <mutex>

#include "core/config/config_list.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailer/transfer/text_format.h"

namespace mailer {

namespace {

constexpr std::size_t kRemoteTextMax = 45;
constexpr std::size_t kLocationMax = 25;

std::string Plain(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return text;
}

std::mutex& HistoryLock()
{
    static std::mutex lock;
    return lock;
}

}  // namespace

CallHistoryRecord MakeHistoryRecord(const RemoteSessionData& remote, std::time_t start, std::time_t end)
{
    CallHistoryRecord r;
    r.start = start;
    r.duration_seconds = static_cast<int>(std::max<std::time_t>(end - start, 0));
    r.main_aka = remote.main_aka;
    r.sysop = remote.sysop;
    r.phone = remote.phone;
    r.location = remote.location;
    return r;
}

std::string FormatHistoryLine(const CallHistoryRecord& r, bool outbound)
{
    std::tm t{};
    localtime_r(&r.start, &t);
    const std::string remote = TextF("%d:%d/%d.%d %s (%s)", r.main_aka.zone, r.main_aka.net, r.main_aka.node,
                                     r.main_aka.point, Plain(r.sysop).c_str(), Plain(r.phone).c_str())
                                   .substr(0, kRemoteTextMax);
    const std::string location = Plain(r.location).substr(0, kLocationMax);
    const int d = std::max(r.duration_seconds, 0);
    std::string line =
        TextF("%02d/%02d/%02d %02d:%02d:%02d\t%s\t%s\t%02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year % 100,
              t.tm_hour, t.tm_min, t.tm_sec, remote.c_str(), location.c_str(), d / 3600, d / 60 % 60, d % 60);
    if (outbound)
        line += TextF("\t(=%2.2f)", r.charge);
    return line;
}

std::string CallHistoryPath(bool inbound)
{
    return core::MakePath(core::BasePath(), inbound ? kInboundHistoryName : kOutboundHistoryName);
}

int AppendCallHistory(bool inbound, const CallHistoryRecord& record)
{
    std::lock_guard guard(HistoryLock());
    const std::string path = CallHistoryPath(inbound);
    core::CConfigList list;
    (void)list.LoadList(path, 0);
    while (list.GetCount() >= kMaxHistoryLines)
        (void)list.RemoveHead();
    list.AddTail(FormatHistoryLine(record, !inbound));
    return list.SaveList(path, 0);
}

}  // namespace mailer
