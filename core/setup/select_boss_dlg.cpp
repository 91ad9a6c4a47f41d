#include "core/setup/select_boss_dlg.h"

#include <mutex>

#include "core/dialogs/dialog_texts.h"
#include "core/msgbase/boss_lookup.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace core {
namespace {

constexpr int kTranslated[] = {CSelectBossDlg::kOk, CSelectBossDlg::kCancel, CSelectBossDlg::kListLabel};
const platform::ui::TemplateRegistration kRegistration{&CSelectBossDlg::Template, kTranslated};

constexpr int kTabStop = 50;

std::mutex g_lock;
std::string g_result;

void SetResult(std::string row)
{
    std::lock_guard lock(g_lock);
    g_result = std::move(row);
}

}  // namespace

std::string SelectedBossRow()
{
    std::lock_guard lock(g_lock);
    return g_result;
}

CSelectBossDlg::CSelectBossDlg() : Dialog(Template())
{
    On(kList, platform::ui::Notify::DoubleClicked, [this] { OnOK(); });
}

bool CSelectBossDlg::OnInitDialog()
{
    TranslateDialog(*this, Key(), kTranslated);
    platform::ui::ListBox list(*this, kList);
    list.SetTabStops({kTabStop});
    std::string line;
    for (int n = 0; GetBossLine(n, line); ++n)
        list.AddString(BossLineField(line, kBossAddress) + "\t" + BossLineField(line, 0));
    SetResult({});
    return true;
}

void CSelectBossDlg::OnOK()
{
    platform::ui::ListBox list(*this, kList);
    const int sel = list.CurSel();
    if (sel < 0)
        return;
    SetResult(list.Text(sel));
    EndDialog(platform::ui::kIdOk);
}

}  // namespace core
