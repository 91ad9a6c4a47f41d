#include "reader/mailops/crosspost_dlg.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "core/mail/kludge_lists.h"
#include "core/mail/mail_templates.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/netmail_writer.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"
#include "reader/mailops/crosspost.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CCrosspostDlg;

constexpr int kTranslated[] = {D::kCrosspost,  D::kCancel,  D::kHelp,          D::kAreasLabel,
                               D::kStyleFrame, D::kSummary, D::kCrosspostedIn, D::kUnmodified};
const ui::TemplateRegistration kRegistration{&CCrosspostDlg::Template, kTranslated};

constexpr int kFirstOffered = 2;  // NETMAIL and LOCALMAIL are never offered
constexpr std::size_t kMaxText = 131072;
constexpr int kHorizontalExtent = 400;
constexpr int kNoticeMs = 400;
constexpr int kStyleIds[] = {D::kUnmodified, D::kSummary, D::kCrosspostedIn};

}  // namespace

CCrosspostDlg::CCrosspostDlg() : Dialog(Template())
{
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CCrosspostDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox list(*this, kList);
    list.SetTabStops({120});
    list.SetHorizontalExtent(kHorizontalExtent);
    const int style = core::ProfileGetInt(core::ProfileSection::Editor, "CrossStyle", 1);
    SetCheck(kStyleIds[style >= 0 && style <= 2 ? style : 1], 1);
    int count = 0;
    (void)core::DbGetAreaCount(count);
    for (int i = kFirstOffered; i < count; ++i) {
        core::AreaRecord record;
        if (core::DbGetAreaByIndex(i, record) != core::AREADB_OK || record.IsCarbonCopy())
            continue;
        const int row = list.AddString(record.tag.Get() + "\t" + record.description.Get() + "\t" + std::to_string(i));
        list.SetItemData(row, i);
    }
    return true;
}

int CCrosspostDlg::Style() const
{
    for (int s = 0; s < 3; ++s)
        if (GetCheck(kStyleIds[s]) != 0)
            return s;
    return 1;
}

void CCrosspostDlg::OnOK()
{
    ui::ListBox list(*this, kList);
    std::vector<int> areas;
    for (const int row : list.SelectedItems()) {
        if (static_cast<int>(areas.size()) == kMaxAreas)
            break;
        areas.push_back(static_cast<int>(list.ItemData(row)));
    }
    if (areas.empty()) {
        core::ShowMessage("W_MSATLODA");
        return;
    }
    if (core::ShowMessage("DN_RESYWTCP") != ui::kIdYes)
        return;
    const int copied = Crosspost(areas);
    if (copied < 0)
        return;
    core::ProfileWriteInt(core::ProfileSection::Editor, "CrossStyle", Style(), false);
    char notice[128];
    std::snprintf(notice, sizeof notice,
                  core::LangText2("Message was duplicated to %d areas", "Направлено в %d конференций").c_str(), copied);
    core::ShowNotice(notice, kNoticeMs);
    EndDialog(ui::kIdOk);
}

int CCrosspostDlg::Crosspost(const std::vector<int>& areas)
{
    const core::CurrentAreaState& current = core::CurrentArea();
    CrosspostSource source;
    source.header = current.header;
    std::vector<char> buffer(kMaxText);
    if (core::DbGetMailText(current.area_index, current.header, buffer) != core::AREADB_OK) {
        core::ShowMessage("DBGETMAILTEXT", current.area_index);
        return -1;
    }
    source.text.assign(buffer.data());
    source.area_tag = current.area.tag.Get();
    source.area_description = current.area.description.Get();
    source.area_address = current.area.aka.Get();

    CrosspostFrame frame;
    frame.style = static_cast<CrosspostStyle>(Style());
    core::GetSysopName(frame.user_name, false);
    for (const int index : areas) {
        core::AreaRecord record;
        if (core::DbGetAreaByIndex(index, record) == core::AREADB_OK)
            frame.target_tags.push_back(record.tag.Get());
    }
    core::BuildExtraKludges(frame.extra_kludges, false);
    frame.pid = core::GetVersionText(0);
    core::BuildTearline(frame.tearline, true);
    (void)core::PickOrigin(0, frame.origin, true);

    for (const int index : areas) {
        std::string boss, own;
        (void)core::GetAreaBossAka(index, boss, own);
        core::MailHeader header;
        std::string text;
        BuildCrosspostMail(source, frame, own, core::NextMsgIdSerial(), platform::win::NowSeconds(), header, text);
        if (core::DbAddMail(index, header, text) != core::AREADB_OK) {
            core::ShowMessage("E_NEWMAILF");
            continue;
        }
        if (core::DbSetAreaScanFlag(index, 1) != core::AREADB_OK)
            core::ShowMessage("E_MODFLAGSET");
    }
    return static_cast<int>(areas.size());
}

}  // namespace reader
