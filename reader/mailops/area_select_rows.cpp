#include "reader/mailops/area_select_rows.h"

#include <algorithm>

#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_record.h"
#include "platform/win/code_page.h"

namespace reader {

namespace {

constexpr std::string_view kBbsMailArea = "$BBSMAILS$";
constexpr int kScrollBarWidth = 16;
constexpr int kDropDownGap = 6;

bool IsComment(std::string_view line)
{
    return line.starts_with(';');
}

}  // namespace

std::string AreaSelectionRow(const core::AreaRecord& area)
{
    const std::string tag = area.tag.Get();
    const std::string total = std::to_string(area.total_mails);
    if (platform::win::EqualsNoCaseAnsi(tag, kBbsMailArea))
        return tag + "\t" + total + "\t---\t" + core::LangText2("BBS Local Mailarea", "Локальная область BBS");
    const int unread = std::max(0, area.total_mails - area.read_mails);
    return tag + "\t" + total + "\t" + std::to_string(unread) + "\t" + area.description.Get();
}

int FullRowOfLine(std::string_view line, const std::vector<std::string>& full_rows)
{
    if (IsComment(line))
        return -1;
    const std::string tag = core::GetLineTag(line);
    for (std::size_t i = 0; i < full_rows.size(); ++i)
        if (platform::win::EqualsNoCaseAnsi(core::GetLineTag(full_rows[i]), tag))
            return static_cast<int>(i);
    return -1;
}

bool CleanUserAreaLines(std::vector<std::string>& lines, const std::vector<std::string>& full_rows)
{
    const auto dropped = std::remove_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return !IsComment(line) && FullRowOfLine(line, full_rows) < 0;
    });
    const bool any = dropped != lines.end();
    lines.erase(dropped, lines.end());
    return any;
}

int AppendUnlistedAreas(std::vector<std::string>& lines, const std::vector<std::string>& full_rows,
                        std::string_view heading)
{
    std::vector<bool> listed(full_rows.size(), false);
    for (const std::string& line : lines) {
        const int row = FullRowOfLine(line, full_rows);
        if (row >= 0)
            listed[static_cast<std::size_t>(row)] = true;
    }
    int added = 0;
    for (std::size_t i = 0; i < full_rows.size(); ++i) {
        if (listed[i])
            continue;
        if (added++ == 0)
            lines.emplace_back(heading);
        lines.push_back(full_rows[i]);
    }
    return added;
}

platform::ui::Rect DropDownRect(const platform::ui::Rect& anchor, int window_right, int frame_width, int height)
{
    const int right = std::max(anchor.right + 1, window_right - kScrollBarWidth - frame_width - kDropDownGap);
    return {anchor.right, anchor.bottom, right, anchor.bottom + height};
}

}  // namespace reader
