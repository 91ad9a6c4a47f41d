#include "mailer/answer/incoming_file.h"

#include <cstdio>
#include <ctime>

#include "core/logs/mailer_log.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr const char* kCounting = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint32_t kMaxPacketNumbers = 0x10000;

bool EndsWithPkt(const std::string& path)
{
    if (path.size() < 3)
        return false;
    const std::string tail = path.substr(path.size() - 3);
    return pw::EqualsNoCaseAnsi(tail, "PKT");
}

std::string Dated(int day, int month, int year, int hour, int minute, int second)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d:%02d", day, month, year % 100, hour, minute, second);
    return text;
}

}  // namespace

std::string MakeUniqueName(const std::string& path)
{
    if (!pw::PathExists(path))
        return path;
    const std::size_t cut = path.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    if (EndsWithPkt(path)) {
        for (std::uint32_t n = 0; n < kMaxPacketNumbers; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "%08X.PKT", n);
            const std::string candidate = folder + name;
            if (!pw::PathExists(candidate))
                return candidate;
        }
        return {};
    }
    std::string candidate = path;
    const std::size_t first = folder.size();
    for (std::size_t position = candidate.size(); position-- > first;) {
        if (candidate[position] == '.')
            continue;
        for (const char* c = kCounting; *c; ++c) {
            candidate[position] = *c;
            if (!pw::PathExists(candidate))
                return candidate;
        }
    }
    return {};
}

int CheckIncomingFile(const std::string& directory, std::int64_t& offset, platform::zmodemlib::ZModemFileInfo& file,
                      bool renaming_allowed)
{
    offset = 0;
    for (;;) {
        std::string path;
        if (!pw::MakeChildPath(directory, file.name, path))
            return kIncomingReceive;
        pw::FileInfo info;
        if (pw::GetFileInfo(path, info) != pw::FileError::None || info.is_directory)
            return kIncomingReceive;
        std::tm t{};
        const std::time_t modified = info.modified;
        localtime_r(&modified, &t);
        if (core::DiagnosticLevel() > 1) {
            core::MailerLogLine("ZM " + Dated(file.day, file.month, file.year, file.hour, file.minute, file.second));
            core::MailerLogLine("FL " +
                                Dated(t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec));
        }
        const bool same_date = file.year == t.tm_year + 1900 && file.month == t.tm_mon + 1 && file.day == t.tm_mday &&
                               file.minute == t.tm_min && file.second == t.tm_sec;
        if (!same_date) {
            if (!renaming_allowed)
                return kIncomingDateDiffers;
            const std::string unique = MakeUniqueName(path);
            if (unique.empty())
                return kIncomingSkip;
            file.name = std::string(pw::PathLeaf(unique));
            core::MailerLogLine("File exists, changing to " + file.name);
            continue;
        }
        if (info.size == file.size) {
            core::MailerLogLine("File exists, skipping !");
            return kIncomingSkip;
        }
        if (file.size > info.size) {
            offset = static_cast<std::int64_t>(info.size);
            return kIncomingResume;
        }
        return kIncomingReceive;
    }
}

}  // namespace mailer
