#include "mailer/bbs/setup/bbs_groups_dlg.h"

#include <algorithm>
#include <charconv>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/setup/bbs_setup_lists.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CBbsGroupsDlg;

constexpr int kTranslated[] = {D::kOk,           D::kCancel,       D::kAdd,        D::kSet,
                               D::kDelete,       D::kHelp,         D::kListLabel,  D::kLevelLabel,
                               D::kMinutesLabel, D::kCommentLabel, D::kMinutesUnit};
const platform::ui::TemplateRegistration kRegistration{&CBbsGroupsDlg::Template, kTranslated};

// A number as the dialog reads it: leading digits (after blanks and a sign), 0 for none.
int NumberOf(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    int value = 0;
    (void)std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::optional<std::string> BbsLevelLine(std::string_view level, std::string_view minutes, std::string_view comment)
{
    const int l = NumberOf(level), m = NumberOf(minutes);
    if (l == 0 || m == 0)
        return std::nullopt;
    return std::to_string(l) + "\t" + std::to_string(m) + "\t" + std::string(comment) + "\t\t\t\t\t\t\t\t\t";
}

std::vector<std::string> SortedByLevel(std::vector<std::string> lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return core::GetFieldInt(a, 0) < core::GetFieldInt(b, 0);
    });
    return lines;
}

CBbsGroupsDlg::CBbsGroupsDlg() : Dialog(Template())
{
    On(kList, ui::Notify::SelChange, [this] { ShowLine(ui::ListBox(*this, kList).CurSel()); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
}

bool CBbsGroupsDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::WireHelp(*this, kHelp, kHelpTopic);
    ui::ListBox list(*this, kList);
    list.SetTabStops({50, 100, 150});
    core::CConfigList levels;
    (void)levels.LoadList(kBbsLevelFile, 0);
    for (const std::string& line : SortedByLevel(levels.Items()))
        list.AddString(line);
    return true;
}

void CBbsGroupsDlg::OnOK()
{
    (void)SaveListLines(*this, kList, kBbsLevelFile, 0);
    EndDialog(ui::kIdOk);
}

void CBbsGroupsDlg::ShowLine(int index)
{
    if (index < 0)
        return;
    const std::string line = ui::ListBox(*this, kList).Text(index);
    std::string level, minutes, comment;
    (void)core::GetField(line, 0, level);
    (void)core::GetField(line, 1, minutes);
    (void)core::GetField(line, 2, comment);
    SetText(kLevel, level);
    SetText(kMinutes, minutes);
    SetText(kComment, comment);
}

void CBbsGroupsDlg::OnAdd()
{
    const std::optional<std::string> line = BbsLevelLine(Text(kLevel), Text(kMinutes), Text(kComment));
    if (!line) {
        (void)core::ShowMessage("E_GDCCON");
        return;
    }
    ui::ListBox list(*this, kList);
    list.AddString(*line);
}

void CBbsGroupsDlg::OnSet()
{
    ui::ListBox list(*this, kList);
    const int index = list.CurSel();
    if (index < 0)
        return;
    const std::optional<std::string> line = BbsLevelLine(Text(kLevel), Text(kMinutes), Text(kComment));
    if (!line) {
        (void)core::ShowMessage("E_GDCCON");
        return;
    }
    list.DeleteString(index);
    list.InsertString(index, *line);
    list.SetCurSel(index);
}

void CBbsGroupsDlg::OnDelete()
{
    ui::ListBox list(*this, kList);
    const int index = list.CurSel();
    if (index >= 0)
        list.DeleteString(index);
}

}  // namespace mailer
