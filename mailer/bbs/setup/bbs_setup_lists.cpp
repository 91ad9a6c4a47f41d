#include "mailer/bbs/setup/bbs_setup_lists.h"

#include <algorithm>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_language.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace pw = platform::win;

std::vector<std::string> BbsLevelChoices()
{
    core::CConfigList levels;
    (void)levels.LoadList(kBbsLevelFile, 0);
    std::vector<std::string> out;
    for (const std::string& line : levels)
        out.push_back(core::GetLineTag(line));
    return out;
}

std::vector<std::string> BbsLanguageChoices()
{
    std::vector<std::string> sections;
    (void)BbsListLanguages(sections);
    for (std::string& s : sections)
        s = pw::OemToAnsi(s);
    return sections;
}

void FillCombo(platform::ui::ComboBox& box, const std::vector<std::string>& texts)
{
    box.ResetContent();
    for (const std::string& text : texts)
        box.AddString(text);
}

void SelectExactOrFirst(platform::ui::ComboBox& box, std::string_view text)
{
    const int index = box.FindStringExact(text);
    box.SetCurSel(index >= 0 ? index : (box.Count() > 0 ? 0 : -1));
}

bool SelectedText(platform::ui::ComboBox& box, std::string& out)
{
    const int index = box.CurSel();
    if (index < 0)
        return false;
    out = box.Text(index);
    return true;
}

std::vector<std::string> ListLines(platform::ui::Dialog& dialog, int list_id)
{
    platform::ui::ListBox list(dialog, list_id);
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Text(i));
    return lines;
}

int RefillList(platform::ui::Dialog& dialog, int list_id, const std::vector<std::string>& lines, int select)
{
    platform::ui::ListBox list(dialog, list_id);
    list.ResetContent();
    for (const std::string& line : lines)
        list.AddString(line);
    if (select >= list.Count())
        select = list.Count() - 1;
    list.SetCurSel(select);
    return select;
}

int SaveListLines(platform::ui::Dialog& dialog, int list_id, const char* name, int conversion)
{
    core::CConfigList list;
    for (const std::string& line : ListLines(dialog, list_id))
        list.AddTail(line);
    return list.SaveList(name, conversion);
}

std::vector<std::string> SortedByField(std::vector<std::string> lines, int field)
{
    std::stable_sort(lines.begin(), lines.end(), [field](const std::string& a, const std::string& b) {
        std::string fa, fb;
        (void)core::GetField(a, field, fa);
        (void)core::GetField(b, field, fb);
        return pw::CompareNoCaseAnsi(fa, fb) < 0;
    });
    return lines;
}

}  // namespace mailer
