#include "core/mail/delayed_mail.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/logs/status_channel.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/util/hex_number.h"
#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace core {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::size_t kFixedPart = kDelayedTagBytes + MailHeader::kSize;

std::string HexName(std::uint32_t time)
{
    char name[16];
    std::snprintf(name, sizeof name, "%x", time);
    return name;
}

// A name of lower-case hexadecimal digits only, as the files are named.
bool ParseHexName(const std::string& name, std::uint32_t& time)
{
    if (name.empty() || name.size() > 8)
        return false;
    std::uint32_t v = 0;
    for (char c : name) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return false;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    time = v;
    return true;
}

}  // namespace

std::string DelayedMailFolder()
{
    return MakePath(MsgBasePath(), "delayed");
}

std::uint32_t FreeDelayedMailTime(const std::string& folder, std::int64_t now, int days)
{
    const std::int64_t start = (now + static_cast<std::int64_t>(days) * kDay) / kDay * kDay + 10;
    auto time = static_cast<std::uint32_t>(start);
    do
        ++time;
    while (platform::win::PathExists(MakePath(folder, HexName(time))));
    return time;
}

std::string EncodeDelayedMail(const DelayedMail& mail)
{
    std::string bytes(kFixedPart + mail.text.size() + 1, '\0');
    std::memcpy(bytes.data(), mail.tag.data(), std::min(mail.tag.size(), kDelayedTagBytes - 1));
    MailHeader h = mail.header;
    h.text_length = static_cast<std::int32_t>(mail.text.size() + 1);
    (void)h.Write(
        std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes.data()) + kDelayedTagBytes, MailHeader::kSize));
    std::memcpy(bytes.data() + kFixedPart, mail.text.data(), mail.text.size());
    return bytes;
}

bool ReadDelayedMail(const std::string& path, DelayedMail& out, bool with_text)
{
    std::string bytes;
    if (platform::win::ReadWholeFile(path, bytes) != platform::win::FileError::None || bytes.size() < kFixedPart)
        return false;
    const char* tag = bytes.data();
    out.tag.assign(tag, strnlen(tag, kDelayedTagBytes - 1));  // the field may lack its terminator
    (void)out.header.Read(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + kDelayedTagBytes, MailHeader::kSize));
    out.text.clear();
    if (with_text) {
        const std::size_t stored = bytes.size() - kFixedPart;
        const std::size_t length = std::min(stored, static_cast<std::size_t>(std::max(out.header.text_length, 0)));
        out.text.assign(bytes.data() + kFixedPart, length);
        if (!out.text.empty() && out.text.back() == '\0')
            out.text.pop_back();
    }
    return true;
}

int DelayMail(int area_index, const MailHeader& header, int days)
{
    const std::string folder = DelayedMailFolder();
    if (platform::win::CreateDirectoryPath(folder) != platform::win::FileError::None) {
        ShowMessage("E_CANCDFW", folder);
        return 0;
    }
    AreaRecord area;
    if (const AreaDbResult r = DbGetAreaByIndex(area_index, area); r != AREADB_OK) {
        ShowMessage("E_DBGETMAILTEXT", static_cast<int>(r));
        return 0;
    }
    DelayedMail mail;
    mail.tag = area.tag.Get();
    mail.header = header;
    try {
        if (const AreaDbResult r = DbGetMailText(area_index, header, mail.text); r != AREADB_OK) {
            ShowMessage(r == AREADB_OUT_OF_MEMORY ? "E_MEM_OUT" : "E_DBGETMAILTEXT", static_cast<int>(r));
            return 0;
        }
        const std::string bytes = EncodeDelayedMail(mail);
        const std::string path = MakePath(folder, HexName(FreeDelayedMailTime(folder, std::time(nullptr), days)));
        return platform::win::WriteFileAtomically(path, bytes, false) == platform::win::FileError::None ? 1 : 0;
    } catch (const std::bad_alloc&) {
        ShowMessage("E_MEM_OUT");
        return 0;
    }
}

int DelayMail(int days)
{
    const CurrentAreaState& current = CurrentArea();
    return DelayMail(current.area_index, current.header, days);
}

int PresentDelayedMails()
{
    const std::string folder = DelayedMailFolder();
    (void)platform::win::CreateDirectoryPath(folder);
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    int presented = 0;
    try {
        for (const auto& found : platform::win::FindFiles(MakePath(folder, "*."))) {
            std::uint32_t time = 0;
            if (found.is_directory || !ParseHexName(found.name, time) || time > now)
                continue;
            const std::string path = MakePath(folder, found.name);
            DelayedMail mail;
            if (!ReadDelayedMail(path, mail, true))
                continue;
            mail.header.status &= ~std::uint32_t{kMailRead | kMailAnswered};
            int index = -1;
            if (DbGetAreaHandle(mail.tag, index, true, nullptr) != AREADB_OK)
                continue;
            if (DbAddMail(index, mail.header, mail.text) != AREADB_OK)
                continue;
            ++presented;
            (void)platform::win::DeleteFile(path);
        }
    } catch (const std::bad_alloc&) {
        ShowMessage("E_MEM_OUT");
        return 0;
    }
    if (presented > 0) {
        const std::string format = LangText2("%d mail(s) presented again", "%d писем повторно тоссированы");
        char line[128];
        std::snprintf(line, sizeof line, format.c_str(), presented);
        TosserListLine(line);
    }
    return 1;
}

}  // namespace core
