#include "core/setup/boss_cfg_dlg.h"

#include <cstdlib>

#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/msgbase/boss_lookup.h"
#include "core/packers/packer_table.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/setup/field_checks.h"
#include "core/setup/quick_setup_rules.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace core {
namespace {

using Dlg = CBossCfgDlg;

constexpr int kTranslated[] = {
    Dlg::kListLabel,
    Dlg::kSystemNameLabel,
    Dlg::kAddressLabel,
    Dlg::kPhoneLabel,
    Dlg::kSysopLabel,
    Dlg::kOwnAddressLabel,
    Dlg::kPasswordLabel,
    Dlg::kPackerLabel,
    Dlg::kRoutingLabel,
    Dlg::kFilesFrame,
    Dlg::kPackedLabel,
    Dlg::kUnpackedLabel,
    Dlg::kEchoListLabel,
    Dlg::kFileListLabel,
    Dlg::kNewFilesLabel,
    Dlg::kRobotsFrame,
    Dlg::kRobotNameLabel,
    Dlg::kRobotPasswordLabel,
    Dlg::kAreafixLabel,
    Dlg::kFilefixLabel,
    Dlg::kAreafixPlus,
    Dlg::kFilefixPlus,
    Dlg::kArcmailPasswordLabel,
    Dlg::kMailerFrame,
    Dlg::kNoPollPacket,
    Dlg::kNotInQueue,
    Dlg::kNoHydra,
    Dlg::kNoZModem,
    Dlg::kAdd,
    Dlg::kSet,
    Dlg::kDelete,
    Dlg::kSave,
    Dlg::kCancel,
    Dlg::kHelp,
};
const platform::ui::TemplateRegistration kRegistration{&CBossCfgDlg::Template, kTranslated};

constexpr int kListTabStops[] = {100, 140, 180, 400, 1900};

}  // namespace

CBossCfgDlg::CBossCfgDlg() : Dialog(Template())
{
    using platform::ui::Notify;
    On(kList, Notify::SelChange, [this] { FillFields(platform::ui::ListBox(*this, kList).CurSel()); });
    On(kAdd, Notify::Clicked, [this] { OnAdd(); });
    On(kSet, Notify::Clicked, [this] { OnSet(); });
    On(kDelete, Notify::Clicked, [this] { OnDelete(); });
    On(kOwnAddress, Notify::KillFocus,
       [this] { SetText(kOwnAddress, CompletePointAddress(Text(kAddress), Text(kOwnAddress), std::string::npos)); });
    On(kNoHydra, Notify::Clicked, [this] { ExcludeProtocol(kNoHydra, kNoZModem); });
    On(kNoZModem, Notify::Clicked, [this] { ExcludeProtocol(kNoZModem, kNoHydra); });
    WireHelp(*this, kHelp, kHelpContext);
}

bool CBossCfgDlg::OnInitDialog()
{
    TranslateDialog(*this, Key(), kTranslated);
    for (int n = 0; n < kBossRecordFields; ++n)
        if (const std::size_t limit = BossFieldLimit(n); limit > 0)
            platform::ui::Edit(*this, kFieldControls[n]).LimitText(static_cast<int>(limit));
    platform::ui::ListBox(*this, kList).SetTabStops({std::begin(kListTabStops), std::end(kListTabStops)});

    platform::ui::ComboBox packers(*this, kPacker);
    for (const PackerEntry& entry : PackerTable()) {
        if (entry.name.empty())
            break;
        packers.AddString(platform::win::UpperAnsi(entry.name));
    }

    m_lines.clear();
    std::string line;
    for (int n = 0; GetBossLine(n, line); ++n)
        m_lines.push_back(line);
    ShowLines(0);
    FillFields(0);
    return true;
}

void CBossCfgDlg::ShowLines(int select)
{
    platform::ui::ListBox list(*this, kList);
    list.ResetContent();
    // Passwords stay in the working list; the list box never shows them.
    for (const std::string& line : m_lines)
        list.AddString(BossLineWithoutPasswords(line));
    list.SetCurSel(select < static_cast<int>(m_lines.size()) ? select : -1);
}

void CBossCfgDlg::FillFields(int index)
{
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return;
    const BossRecord record = ParseBossLine(m_lines[static_cast<std::size_t>(index)]);
    for (int n = 0; n < kBossRecordFields; ++n) {
        const std::string& value = record.fields[static_cast<std::size_t>(n)];
        const int id = kFieldControls[n];
        if (IsBossFlagField(n)) {
            SetCheck(id, std::atoi(value.c_str()) != 0 ? 1 : 0);
        } else if (n == kBossFieldPacker) {
            platform::ui::ComboBox packers(*this, kPacker);
            int found = -1;
            for (int i = 0; i < packers.Count() && found < 0; ++i)
                if (platform::win::EqualsNoCaseAnsi(packers.Text(i), value))
                    found = i;
            packers.SetCurSel(found);
        } else {
            SetText(id, value);
        }
    }
}

bool CBossCfgDlg::BuildFormLine(std::string& line)
{
    BossRecord record;
    for (int n = 0; n < kBossRecordFields; ++n) {
        const int id = kFieldControls[n];
        std::string& value = record.fields[static_cast<std::size_t>(n)];
        if (IsBossFlagField(n)) {
            value.assign(1, GetCheck(id) ? '1' : '0');
            continue;
        }
        if (n == kBossFieldPacker) {
            platform::ui::ComboBox packers(*this, kPacker);
            value = packers.Text(packers.CurSel());
            continue;
        }
        // The line separates the fields by TAB, the profile by ';': either inside a field would shift every field
        // behind it.
        if (!RequireField(*this, id, {}, true))
            return false;
        value = Text(id);
    }
    line = BuildBossLine(record);
    return true;
}

void CBossCfgDlg::OnAdd()
{
    std::string line;
    if (!BuildFormLine(line))
        return;
    m_lines.push_back(line);
    ShowLines(static_cast<int>(m_lines.size()) - 1);
}

void CBossCfgDlg::OnSet()
{
    const int sel = platform::ui::ListBox(*this, kList).CurSel();
    if (sel < 0 || sel >= static_cast<int>(m_lines.size()))
        return;
    std::string line;
    if (!BuildFormLine(line))
        return;
    m_lines[static_cast<std::size_t>(sel)] = line;
    ShowLines(sel);
}

void CBossCfgDlg::OnDelete()
{
    const int sel = platform::ui::ListBox(*this, kList).CurSel();
    if (sel < 0 || sel >= static_cast<int>(m_lines.size()))
        return;
    m_lines.erase(m_lines.begin() + sel);
    ShowLines(-1);
}

void CBossCfgDlg::ExcludeProtocol(int checked, int other)
{
    if (GetCheck(checked) && GetCheck(other))
        SetCheck(other, 0);
}

void CBossCfgDlg::OnOK()
{
    CConfigList list;
    list.Assign(m_lines);
    SetBossList(list);
    // Emptied first, so that removed bosses leave no keys behind.
    ProfileClearSection(ProfileSection::Bosses);
    SaveBossList(m_lines);
    EndDialog(platform::ui::kIdOk);
}

}  // namespace core
