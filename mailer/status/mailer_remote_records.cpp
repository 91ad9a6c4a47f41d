#include "mailer/status/mailer_remote_records.h"

#include "core/remote/remote_link.h"
#include "mailer/queue/queue_lines.h"

namespace mailer {

core::RemoteRecord SessionFieldsRecord(const SessionFields& f)
{
    std::string text;
    for (const std::string* part :
         {&f.send_file, &f.send_rate, &f.send_time, &f.send_total, &f.send_transferred, &f.state}) {
        text += *part;
        text += '\t';
    }
    text += std::to_string(f.send_percentage);
    return core::RemoteRecord::WithText(core::RemoteType::SessionFields, 0, text);
}

core::RemoteRecord RemoteInfoRecord(std::string_view text)
{
    std::string flat;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            flat += '\t';
            ++i;
        } else {
            flat += text[i];
        }
    }
    return core::RemoteRecord::WithText(core::RemoteType::RemoteInfo, 0, flat);
}

std::vector<core::RemoteRecord> QueueRecords(const std::vector<std::string>& lines, const std::vector<int>& selected)
{
    std::vector<core::RemoteRecord> out;
    out.push_back(core::RemoteRecord::WithText(core::RemoteType::QueueFollows, 0, ""));
    for (const std::string& line : lines)
        out.push_back(core::RemoteRecord::WithText(core::RemoteType::QueueLine, 0, QueueDisplayLine(line)));
    for (const int index : selected) {
        if (index >= 0 && index <= kMaxRemoteSelectedIndex)
            out.push_back(core::RemoteRecord::WithText(core::RemoteType::QueueSelected, index, ""));
    }
    return out;
}

core::RemoteRecord LampsRecord(const std::array<std::uint8_t, kLampCount>& bytes)
{
    return core::RemoteRecord::WithBytes(core::RemoteType::Lamps, 0, bytes);
}

bool RemoteMonitorUp()
{
    return core::TheRemoteLink().IsUp();
}

void SendRemoteRecords(const std::vector<core::RemoteRecord>& records)
{
    if (!RemoteMonitorUp())
        return;
    for (const core::RemoteRecord& record : records)
        (void)core::SendRemoteRecord(record);
}

}  // namespace mailer
