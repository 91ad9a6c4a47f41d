#include "mailer/transfer/modem_detection.h"

#include <algorithm>

#include "core/lines/modem_settings.h"
#include "core/logs/mailer_log.h"
#include "core/util/byte_fields.h"
#include "mailer/lines/modem_commands.h"
#include "platform/serial/com_port.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr std::size_t kTextSize = 40;
constexpr int kReplyLimitMs = 5000;
constexpr int kQueryCharMs = 100;
constexpr std::size_t kMaxDatabaseSize = 1024 * kModemDatabaseRecordSize;

std::string Text(std::span<const std::uint8_t> record, std::size_t field)
{
    const auto begin = record.begin() + static_cast<std::ptrdiff_t>(field * kTextSize);
    const auto end = std::find(begin, begin + kTextSize, 0);
    return std::string(begin, end);
}

// The reply lines of the query, up to the expected one, a final OK or ERROR, or the time limit.
bool Answers(ps::Port port, const ModemDatabaseRecord& r)
{
    ps::ComClearBuffer(port, ps::kReceiveBuffer);
    for (const char c : r.query + "\n\r")
        (void)ps::ComWriteByteTimeout(port, static_cast<std::uint8_t>(c), kQueryCharMs);
    const std::int64_t until = ps::ComClockMs(port) + kReplyLimitMs;
    std::string line;
    while (ReadModemLine(port, until, line)) {
        if (!r.query.empty() && line.find(r.query) != std::string::npos)
            continue;
        if (platform::win::EqualsNoCaseAnsi(line, r.reply))
            return true;
        if (line == "OK" || line == "ERROR")
            return false;
    }
    return false;
}

}  // namespace

std::vector<ModemDatabaseRecord> DecodeModemDatabase(std::span<const std::uint8_t> bytes)
{
    std::vector<ModemDatabaseRecord> records;
    for (std::size_t at = 0; at + kModemDatabaseRecordSize <= bytes.size(); at += kModemDatabaseRecordSize) {
        const auto r = bytes.subspan(at, kModemDatabaseRecordSize);
        records.push_back({Text(r, 0), Text(r, 1), Text(r, 2), Text(r, 3), Text(r, 4), Text(r, 5)});
    }
    return records;
}

int DetectModems(core::CConfigList& found)
{
    std::string bytes;
    if (platform::win::ReadWholeFile(kModemDatabaseName, bytes, kMaxDatabaseSize) != platform::win::FileError::None)
        return 0;
    const std::vector<ModemDatabaseRecord> records = DecodeModemDatabase(core::le::AsBytes(bytes));
    if (records.empty())
        return 0;
    core::ModemSettings first;
    if (core::LoadModemConfig(0, &first) == 0)
        first = core::DefaultModemSettings();
    const ps::Port port = std::max(first.comPort, 1) - 1;
    if (!ps::ComOpenPort(port))
        return 0;
    (void)SetLineParams(port, first, 0);
    int count = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ModemDatabaseRecord& r = records[i];
        core::MailerLogLine("Testing modem : " + r.name);
        if (Answers(port, r) && InitModem(port, r.init1, r.init2, r.init3) == 1) {
            found.AddTail(std::to_string(i));
            ++count;
        }
    }
    ps::ComClosePort(port);
    return count;
}

}  // namespace mailer
