#include "mailproc/areafix/echo_filelist_dlg.h"

#include <mutex>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/setup/area_cfg_dlg.h"
#include "core/setup/boss_cfg_dlg.h"
#include "core/util/path_helpers.h"
#include "mailproc/areafix/areafix_mail.h"
#include "mailproc/areafix/areafix_requests.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CEchoFilelistDlg;

constexpr int kTranslated[] = {D::kBossLabel,   D::kEchoLabel,    D::kRequestList, D::kSendChanges,
                               D::kHintLabel,   D::kSendComplete, D::kBossSetup,   D::kAreaSetup,
                               D::kManualOrder, D::kHelp,         D::kExit};
const ui::TemplateRegistration kRegistration{&CEchoFilelistDlg::Template, kTranslated};

AreaOrderRunner& OrderRunner()
{
    static AreaOrderRunner runner;
    return runner;
}

}  // namespace

std::string EchoListFileState(const std::string& boss_line)
{
    const std::string name = core::BossLineField(boss_line, core::kBossEchoList);
    if (name.size() <= 2)
        return core::LangText2("Not configured", "Не задан");
    if (!platform::win::IsFile(core::MakePath(core::UtilPath(), name)))
        return core::LangText2("Not found", "Не найден");
    return name;
}

void SetAreaOrderRunner(AreaOrderRunner runner)
{
    OrderRunner() = std::move(runner);
}

CEchoFilelistDlg::CEchoFilelistDlg() : Dialog(Template())
{
    On(kBossList, ui::Notify::SelChange, [this] { SelectBoss(); });
    On(kEchoList, ui::Notify::DoubleClicked, [this] { OnToggle(); });
    On(kSendChanges, ui::Notify::Clicked, [this] { OnSendChanges(); });
    On(kSendComplete, ui::Notify::Clicked, [this] { OnSendComplete(); });
    On(kManualOrder, ui::Notify::Clicked, [this] { OnManualOrder(); });
    On(kRequestList, ui::Notify::Clicked, [this] { OnRequestList(); });
    On(kBossSetup, ui::Notify::Clicked, [this] { OnBossSetup(); });
    On(kAreaSetup, ui::Notify::Clicked, [this] { OnAreaSetup(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CEchoFilelistDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kBossList).SetTabStops({110, 120});
    ui::ListBox(*this, kEchoList).SetTabStops({100, 180});
    FillBosses();
    ui::ListBox(*this, kBossList).SetCurSel(0);
    SelectBoss();
    return true;
}

void CEchoFilelistDlg::FillBosses()
{
    m_bosses = core::BossListCopy();
    ui::ListBox list(*this, kBossList);
    list.ResetContent();
    for (const std::string& boss : m_bosses)
        list.AddString(core::BossLineField(boss, 0) + '\t' + EchoListFileState(boss) + '\t' +
                       core::BossLineField(boss, core::kBossAddress));
}

bool CEchoFilelistDlg::SelectedBoss(std::string& line) const
{
    const int n = ui::ListBox(const_cast<CEchoFilelistDlg&>(*this), kBossList).CurSel();
    if (n < 0 || n >= m_bosses.GetCount())
        return false;
    line = m_bosses.Items()[static_cast<std::size_t>(n)];
    return true;
}

void CEchoFilelistDlg::SelectBoss()
{
    std::string boss;
    if (!SelectedBoss(boss)) {
        m_boss_address.clear();
        m_list.Load({}, {});
        ShowEntries();
        return;
    }
    m_boss_address = core::BossLineField(boss, core::kBossAddress);
    const std::string name = core::BossLineField(boss, core::kBossEchoList);
    m_list.Load(name.empty() ? std::vector<EchoListLine>{} : ReadEchoListFile(core::MakePath(core::UtilPath(), name)),
                m_boss_address);
    ShowEntries();
}

void CEchoFilelistDlg::ShowEntries()
{
    ui::ListBox list(*this, kEchoList);
    list.SetRedraw(false);
    list.ResetContent();
    for (std::size_t n = 0; n < m_list.Entries().size(); ++n)
        list.AddString(m_list.Row(n));
    list.SetRedraw(true);
}

void CEchoFilelistDlg::OnToggle()
{
    ui::ListBox list(*this, kEchoList);
    const int n = list.CurSel();
    if (n < 0)
        return;
    switch (m_list.Toggle(static_cast<std::size_t>(n))) {
    case ToggleResult::OtherBoss: (void)core::ShowMessage("W_TAICOFAB"); break;
    case ToggleResult::Flipped: {
        const int top = list.TopIndex();
        list.SetText(n, m_list.Row(static_cast<std::size_t>(n)));
        list.SetTopIndex(top);
        break;
    }
    case ToggleResult::NoEntry: break;
    }
}

void CEchoFilelistDlg::Send(const AreafixOrder& order)
{
    std::string boss;
    if (!SelectedBoss(boss))
        return;
    for (const std::string& tag : order.unlink)
        (void)UnlinkAreaTag(tag);
    (void)WriteAreafixMail(boss, order.lines);
}

void CEchoFilelistDlg::OnSendChanges()
{
    std::string boss;
    if (!SelectedBoss(boss) || core::ShowMessage("DY_ABOUTSENDDIFF") != ui::kIdYes)
        return;
    Send(OrderOfEntries(m_list.Changes(), BossWantsPlus(boss)));
}

void CEchoFilelistDlg::OnSendComplete()
{
    std::string boss;
    if (!SelectedBoss(boss) || core::ShowMessage("DY_ABOUTSENDFULL") != ui::kIdYes)
        return;
    Send(OrderOfEntries(m_list.Complete(), BossWantsPlus(boss)));
}

void CEchoFilelistDlg::OnManualOrder()
{
    std::string boss;
    if (!SelectedBoss(boss)) {
        (void)core::ShowMessage("E_PSELABOS");
        return;
    }
    if (!OrderRunner())
        return;
    const std::optional<std::vector<std::string>> lines = OrderRunner()(m_boss_address);
    if (!lines || lines->empty() || core::ShowMessage("DY_ABOUTSENDMANUAL") != ui::kIdYes)
        return;
    Send(OrderOfManualLines(*lines));
}

void CEchoFilelistDlg::OnRequestList()
{
    std::string boss;
    if (SelectedBoss(boss))
        (void)RequestEchoList(boss);
}

void CEchoFilelistDlg::OnBossSetup()
{
    core::CBossCfgDlg dialog;
    (void)dialog.DoModal();
    const int n = ui::ListBox(*this, kBossList).CurSel();
    FillBosses();
    ui::ListBox(*this, kBossList).SetCurSel(n < m_bosses.GetCount() ? n : 0);
    SelectBoss();
}

void CEchoFilelistDlg::OnAreaSetup()
{
    core::CAreaCfgDlg dialog;
    (void)dialog.DoModal();
    SelectBoss();
}

}  // namespace mailproc
