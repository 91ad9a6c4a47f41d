#include "reader/prefs/carbon_cfg_dlg.h"

#include "core/config/program_lists.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/text/text_trim.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "reader/mainwnd/configuration_lists.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CCarbonCfgDlg;

constexpr int kTranslated[] = {D::kSave,        D::kCancel,      D::kHelp,       D::kAdd,         D::kDelete,
                               D::kIgnoreCase,  D::kNotSave,     D::kOwnNetmail, D::kOwnEchomail, D::kRuleFrame,
                               D::kSearchLabel, D::kTargetLabel, D::kSkipLabel,  D::kOwnFrame};
const ui::TemplateRegistration kRegistration{&CCarbonCfgDlg::Template, kTranslated};

struct Column
{
    const char* english;
    const char* russian;
    int width;
};
constexpr Column kColumns[] = {
    {"Search text", "Строка поиска", 120},   {"Ignore Case", "Игнор.рег.", 20},         {"Not Save", "Не сохр.", 20},
    {"Copy area", "Области для копий", 160}, {"Skip areas", "Пропустить области", 160},
};

std::string Field(std::string_view item, int n)
{
    std::string out;
    (void)core::GetField(item, n, out);
    return out;
}

std::string PlusOrBlank(bool on)
{
    return on ? "+" : " ";
}

core::CConfigList& Carbons()
{
    return StartupLists().carbon_copies;
}

void ReloadCarbons()
{
    Carbons().RemoveAll();
    Carbons().INT3 = Carbons().INT4 = 0;
    (void)Carbons().LoadList(core::kCarbonCopyFile, 0);
}

}  // namespace

CarbonRow CarbonRowFromItem(std::string_view item)
{
    const std::string ignore = Field(item, 1);
    const bool ignores = !ignore.empty() && (ignore[0] == 'I' || ignore[0] == '+');
    return {Field(item, 0), PlusOrBlank(ignores), Field(item, 4), Field(item, 2), Field(item, 3)};
}

std::string CarbonItemFromRow(const CarbonRow& row)
{
    return row[0] + "\t" + row[1] + "\t" + row[3] + "\t" + row[4] + "\t" + row[2];
}

CCarbonCfgDlg::CCarbonCfgDlg() : Dialog(Template())
{
    On(kList, ui::Notify::SelChange, [this] { OnSelect(); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CCarbonCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ReloadCarbons();
    SetCheck(kOwnNetmail, Carbons().INT3 == 1 ? 1 : 0);
    SetCheck(kOwnEchomail, Carbons().INT4 == 1 ? 1 : 0);
    ui::ListView list(*this, kList);
    list.SetExtendedStyle(true, true);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        list.InsertColumn(i, core::LangText2(kColumns[i].english, kColumns[i].russian), kColumns[i].width);
    for (const std::string& item : Carbons())
        AddRow(CarbonRowFromItem(item));
    return true;
}

void CCarbonCfgDlg::AddRow(const CarbonRow& row)
{
    ui::ListView list(*this, kList);
    const int n = list.InsertItem(-1, row[0]);
    for (int c = 1; c < static_cast<int>(row.size()); ++c)
        list.SetItemText(n, c, row[static_cast<std::size_t>(c)]);
}

void CCarbonCfgDlg::OnSelect()
{
    ui::ListView list(*this, kList);
    const int n = list.NextSelected();
    if (n < 0)
        return;
    SetText(kSearchText, list.ItemText(n, 0));
    SetCheck(kIgnoreCase, list.ItemText(n, 1) == "+" ? 1 : 0);
    SetCheck(kNotSave, list.ItemText(n, 2) == "+" ? 1 : 0);
    SetText(kTargetArea, list.ItemText(n, 3));
    SetText(kSkipAreas, list.ItemText(n, 4));
}

void CCarbonCfgDlg::OnAdd()
{
    AddRow({core::Trimmed(Text(kSearchText)), PlusOrBlank(GetCheck(kIgnoreCase) != 0),
            PlusOrBlank(GetCheck(kNotSave) != 0), core::Trimmed(Text(kTargetArea)), core::Trimmed(Text(kSkipAreas))});
}

void CCarbonCfgDlg::OnDelete()
{
    ui::ListView list(*this, kList);
    const int n = list.NextSelected();
    if (n >= 0)
        list.DeleteItem(n);
}

void CCarbonCfgDlg::OnOK()
{
    core::CConfigList& carbons = Carbons();
    carbons.INT3 = GetCheck(kOwnNetmail) != 0 ? 1 : 0;
    carbons.INT4 = GetCheck(kOwnEchomail) != 0 ? 1 : 0;
    carbons.RemoveAll();
    ui::ListView list(*this, kList);
    for (int n = 0; n < list.Count(); ++n) {
        CarbonRow row;
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            row[static_cast<std::size_t>(c)] = list.ItemText(n, c);
        carbons.AddTail(CarbonItemFromRow(row));
    }
    (void)carbons.SaveList(core::kCarbonCopyFile, 0);
    EndDialog(ui::kIdOk);
}

void CCarbonCfgDlg::OnCancel()
{
    ReloadCarbons();
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
