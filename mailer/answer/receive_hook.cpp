#include "mailer/answer/receive_hook.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "mailer/answer/incoming_file.h"
#include "mailer/emsi/emsi_fields.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/received_names.h"
#include "platform/serial/com_port.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace pw = platform::win;
namespace zl = platform::zmodemlib;

constexpr int kMaxRepeats = 3;
constexpr std::size_t kCrashNameSize = 130;
constexpr std::int64_t kRefreshMs = 1000;

std::string Path(const std::string& folder, const std::string& name)
{
    std::string path;
    return pw::MakeChildPath(folder, name, path) ? path : std::string();
}

std::time_t TimeOf(const zl::ZModemFileInfo& file)
{
    std::tm t{};
    t.tm_year = file.year - 1900;
    t.tm_mon = file.month - 1;
    t.tm_mday = file.day;
    t.tm_hour = file.hour;
    t.tm_min = file.minute;
    t.tm_sec = file.second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void SetDate(const std::string& path, const zl::ZModemFileInfo& file)
{
    if (file.year == 0 || path.empty())
        return;
    const std::time_t when = TimeOf(file);
    if (when != static_cast<std::time_t>(-1))
        (void)pw::SetFileTimes(path, when, when);
}

std::string SizeText(std::uint32_t size)
{
    char text[64];
    if (size < 10240)
        std::snprintf(text, sizeof text, "%1.0f Bytes", static_cast<double>(size));
    else if (size < 1024 * 1024)
        std::snprintf(text, sizeof text, "%8.1f kB", size / 1024.0);
    else
        std::snprintf(text, sizeof text, "%4.2f MB", size / (1024.0 * 1024.0));
    return text;
}

void PutLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// What a session's hook keeps between calls.
struct HookState
{
    ReceiveHookOptions options;
    std::int64_t resume_offset = 0;
    std::int64_t file_start_ms = 0;
    std::int64_t last_refresh_ms = -kRefreshMs;
    std::int64_t last_retry = -1;
    int repeats = 0;
    bool retry_armed = false;
    bool receiving = true;

    std::int64_t Now(platform::serial::Port port) const
    {
        return options.now_ms ? options.now_ms() : platform::serial::ComClockMs(port);
    }
};

void StartFile(HookState& s, const zl::ZModemFileInfo& file, std::int64_t now, bool receiving)
{
    s.file_start_ms = now;
    s.receiving = receiving;
    s.retry_armed = false;
    s.repeats = 0;
    TransferDirection& d = receiving ? MailerProgress().receive : MailerProgress().send;
    d.Clear();
    d.maximum.store(static_cast<int>(std::min<std::uint32_t>(file.size, 0x7FFFFFFF)));
    const std::string text = "File " + file.name + " " + SizeText(file.size);
    d.status.Set(text);
    (void)core::SetMailerStateText(text);
    core::UpdateMailerWindow();
}

int Offered(HookState& s, zl::ZModemFileInfo& file)
{
    std::string name;
    if (!ConfineReceivedName(file.name, name)) {
        core::MailerLogLine("Refusing file name " + LogSafeText(file.name));
        return zl::kHookSkip;
    }
    file.name = name;
    std::int64_t offset = 0;
    switch (CheckIncomingFile(s.options.inbound, offset, file, false)) {
    case kIncomingSkip: return zl::kHookSkip;
    case kIncomingResume: {
        const std::string unique = MakeUniqueName(Path(s.options.inbound, file.name));
        if (unique.empty())
            return zl::kHookSkip;
        file.name = std::string(pw::PathLeaf(unique));
        core::MailerLogLine("File exists, renaming to " + file.name);
        break;
    }
    case kIncomingDateDiffers: {
        const std::string old_path = Path(s.options.inbound, file.name);
        const std::string unique = MakeUniqueName(old_path);
        if (unique.empty() || pw::RenameFile(old_path, unique, pw::RenameMode::FailIfExists) != pw::FileError::None)
            return zl::kHookSkip;
        core::MailerLogLine("Renaming File " + file.name + " to " + std::string(pw::PathLeaf(unique)));
        break;
    }
    default: break;
    }
    if (CheckIncomingFile(s.options.temp, offset, file, true) == kIncomingResume) {
        core::MailerLogLine("ZModem Crash Recovery");
        core::MailerLogLine("Resuming from Byte " + std::to_string(offset));
        s.resume_offset = offset;
        return zl::kHookResume;
    }
    return zl::kHookGoOn;
}

void Received(HookState& s, zl::ZModemFileInfo& file)
{
    const std::string from = Path(s.options.temp, file.name);
    std::string to = MakeUniqueName(Path(s.options.inbound, file.name));
    if (from.empty() || to.empty() || pw::RenameFile(from, to, pw::RenameMode::FailIfExists) != pw::FileError::None) {
        core::MailerLogLine("Cannot move " + file.name + " to the INBOUND dir !");
        return;
    }
    SetDate(to, file);
}

void Progress(HookState& s, zl::ZModemFileInfo& file, std::int64_t position, std::int64_t now)
{
    TransferDirection& d = s.receiving ? MailerProgress().receive : MailerProgress().send;
    const std::int64_t seconds = (now - s.file_start_ms) / 1000;
    const std::int64_t moved = position - s.resume_offset;
    const std::int64_t rate = seconds > 0 && moved > 0 ? moved / seconds : 0;
    const int percent = file.size > 0 ? static_cast<int>(std::min<std::int64_t>(position * 100 / file.size, 100)) : 0;
    const std::int64_t left = rate > 0 && position < file.size ? (file.size - position) / rate : 0;
    d.rate.store(static_cast<int>(rate));
    d.position.store(static_cast<int>(std::min<std::int64_t>(position, 0x7FFFFFFF)));
    d.percentage.store(percent);
    d.elapsed.store(static_cast<int>(seconds));
    if (now - s.last_refresh_ms < kRefreshMs)
        return;
    s.last_refresh_ms = now;
    char text[160];
    std::snprintf(text, sizeof text, "%s (%02d:%02d:%02d)", file.name.c_str(), static_cast<int>(left / 3600),
                  static_cast<int>(left / 60 % 60), static_cast<int>(left % 60));
    d.status.Set(text);
    core::UpdateMailerWindow();
}

int Handle(HookState& s, platform::serial::Port port, int event, std::int64_t position, zl::ZModemFileInfo& file)
{
    const std::int64_t now = s.Now(port);
    switch (event & 0xFF) {
    case zl::kEventFileDate:
        if (core::DiagnosticLevel() > 0) {
            char text[96];
            std::snprintf(text, sizeof text, "FileDate %d.%d.%d %d:%d:%d", file.day, file.month, file.year, file.hour,
                          file.minute, file.second);
            core::MailerLogLine(text);
        }
        SetDate(Path(s.options.temp, file.name), file);
        break;
    case zl::kEventAbort:
        // The part stays in TEMP dated as offered, so that the next call's offer of it resumes.
        SetDate(Path(s.options.temp, file.name), file);
        return zl::kHookAbort;
    case zl::kEventRetry:
        if (!s.retry_armed) {
            s.retry_armed = true;
        } else if (position != s.last_retry || ++s.repeats > kMaxRepeats) {
            core::MailerLogLine("... retry at position " + std::to_string(position));
            s.repeats = 0;
        }
        s.last_retry = position;
        break;
    case zl::kEventReceiveOffer:
    case zl::kEventSendOffer: {
        s.resume_offset = 0;
        int answer = zl::kHookGoOn;
        if ((event & 0xFF) == zl::kEventReceiveOffer) {
            answer = Offered(s, file);
            if (answer == zl::kHookSkip)
                return answer;
            if (!s.options.crash_file.empty()) {
                const std::vector<std::uint8_t> record = EncodeCrashRecord(file);
                (void)pw::WriteFileAtomically(s.options.crash_file, std::string(record.begin(), record.end()), true);
            }
        }
        StartFile(s, file, now, (event & 0xFF) == zl::kEventReceiveOffer);
        if (answer != zl::kHookGoOn)
            return answer;
        break;
    }
    case zl::kEventReceived:
    case zl::kEventSent: {
        const std::int64_t ms = now - s.file_start_ms;
        const std::int64_t moved = position - s.resume_offset;
        const std::int64_t cps = ms > 0 ? moved * 1000 / ms : moved;
        const std::string cps_text = ", " + std::to_string(cps) + " cps";
        if ((event & 0xFF) == zl::kEventReceived) {
            Received(s, file);
            MailerProgress().receive.status.Set(Path(s.options.inbound, file.name) + cps_text);
        } else {
            MailerProgress().send.status.Set(file.name + cps_text);
        }
        core::MailerLogLine(file.name + cps_text);
        break;
    }
    case zl::kEventResending: core::MailerLogLine("... resending from position " + std::to_string(position)); break;
    case zl::kEventResumeOffset:
        s.resume_offset = position;
        if (position != 0)
            core::MailerLogLine("Resuming from " + std::to_string(position));
        break;
    case zl::kEventComplete & 0xFF:
        if (core::DiagnosticLevel() > 0)
            core::MailerLogLine("File transfer of " + file.name + " complete !");
        break;
    case zl::kEventDeleting & 0xFF:
        if (core::DiagnosticLevel() > 0)
            core::MailerLogLine("Deleting File " + file.name);
        break;
    default: break;
    }
    Progress(s, file, position, now);
    if (s.options.aborted && s.options.aborted())
        return zl::kHookAbort;
    return zl::kHookGoOn;
}

}  // namespace

bool ConfineReceivedName(const std::string& offered, std::string& out)
{
    std::string name = offered;
    for (char& c : name) {
        if (c == '*')
            c = '#';
        else if (c == '?')
            c = '!';
    }
    return CleanReceivedName(name, out);
}

std::vector<std::uint8_t> EncodeCrashRecord(const zl::ZModemFileInfo& file)
{
    std::vector<std::uint8_t> out(kCrashRecordSize, 0);
    const std::size_t length = std::min(file.name.size(), kCrashNameSize - 1);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = static_cast<std::uint8_t>(file.name[i]);
    PutLe(out, 130, file.size, 4);
    const int words[] = {file.year, file.month, file.day, file.hour, file.minute, file.second};
    for (std::size_t i = 0; i < 6; ++i)
        PutLe(out, 134 + 2 * i, static_cast<std::uint32_t>(words[i]), 2);
    return out;
}

zl::ProgressHook MakeZmodemReceiveHook(ReceiveHookOptions options)
{
    auto state = std::make_shared<HookState>();
    state->options = std::move(options);
    return [state](platform::serial::Port port, int event, std::int64_t position, zl::ZModemFileInfo& file) {
        return Handle(*state, port, event, position, file);
    };
}

}  // namespace mailer
