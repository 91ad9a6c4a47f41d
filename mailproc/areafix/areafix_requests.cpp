#include "mailproc/areafix/areafix_requests.h"

#include <cctype>

#include "core/catalog/show_message.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/boss_lookup.h"
#include "core/text/text_trim.h"
#include "mailer/outbound/outbound_lists.h"
#include "mailer/outbound/outbound_paths.h"
#include "mailproc/scanner/route_table.h"
#include "platform/ui/message_box.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailproc {

namespace {

constexpr std::string_view kTagSigns = "._*\\/-!$";
// The flag byte that keeps an area out of the areafix list, and its bit.
constexpr std::size_t kAreafixFlagByte = 446 - core::AreaRecord::kGroup;
constexpr std::uint8_t kNotAreafixBit = 0x04;

bool IsTagChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || kTagSigns.find(c) != std::string_view::npos;
}

std::vector<std::string_view> CrLfLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", pos);
        lines.push_back(text.substr(pos, end == std::string_view::npos ? end : end - pos));
        if (end == std::string_view::npos)
            return lines;
        pos = end + 2;
    }
}

}  // namespace

std::string AreaTagsOfText(std::string_view text)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() < 2)
            continue;
        while (!line.empty() && !IsTagChar(line.front()))
            line.remove_prefix(1);
        const std::string_view word = line.substr(0, line.find_first_of(" \t"));
        bool plain = !word.empty();
        for (const char c : word)
            plain = plain && IsTagChar(c);
        if (!plain)
            continue;
        if (!out.empty())
            out += "\r\n";
        out += word;
    }
    return out;
}

std::vector<std::string> LinkedAreaRows(std::string_view uplink)
{
    std::vector<std::string> rows;
    int count = 0;
    if (core::DbGetAreaCount(count) != core::AREADB_OK)
        return rows;
    for (int i = 2; i < count; ++i) {
        core::AreaRecord area;
        if (core::DbGetAreaByIndex(i, area) != core::AREADB_OK || area.uplink.Get() != uplink ||
            area.carbon_copy != 0 || (area.group.bytes[kAreafixFlagByte] & kNotAreafixBit) != 0)
            continue;
        std::string tag = area.tag.Get();
        if (tag.starts_with('#'))
            tag.erase(0, 1);
        rows.push_back(tag + '\t' + area.description.Get());
    }
    return rows;
}

std::string WithUnlinkLine(std::string_view tag, std::string_view request)
{
    return "-" + std::string(tag) + "\r\n" + std::string(request);
}

std::vector<std::string> RequestLinesOfText(std::string_view text, bool plus_prefix)
{
    std::vector<std::string> lines;
    for (const std::string_view raw : CrLfLines(text)) {
        std::string line = core::Trimmed(raw);
        if (line.empty())
            continue;
        if (plus_prefix && !line.starts_with('-') && !line.starts_with('%'))
            line.insert(0, 1, '+');
        lines.push_back(std::move(line));
    }
    return lines;
}

bool UnlinkAreaTag(std::string_view tag)
{
    int count = 0;
    if (core::DbGetAreaCount(count) != core::AREADB_OK)
        return true;
    for (int i = 0; i < count; ++i) {
        core::AreaRecord area;
        if (core::DbGetAreaByIndex(i, area) != core::AREADB_OK || !platform::win::EqualsNoCaseAnsi(area.tag.Get(), tag))
            continue;
        if (core::ShowMessage("DN_READTAR", std::string(tag)) == platform::ui::kIdNo)
            return false;
        if (!area.uplink.Get().empty()) {
            area.uplink.Set("");
            (void)core::DbUpdateArea(area);
        }
    }
    return true;
}

int RequestEchoList(const std::string& boss_line)
{
    const std::string name = core::BossLineField(boss_line, core::kBossEchoList);
    if (name.empty()) {
        (void)core::ShowMessage("E_NOELCONF");
        return 0;
    }
    const std::string folder =
        mailer::OutboundDirectory(ParseFtnAddress(core::BossLineField(boss_line, core::kBossAddress)));
    (void)platform::win::CreateDirectoryPath(folder);
    if (!mailer::AppendListLine(folder + "/" + mailer::kRequestListName, mailer::FileRequestLine(name, ""))) {
        (void)core::ShowMessage("E_FRCFAIL");
        return 0;
    }
    (void)core::ShowMessage("M_ADDEDECFR");
    return 1;
}

}  // namespace mailproc
