#include "reader/search/filter_cfg_dlg.h"

#include <array>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/logs/job_log.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/box_style.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"
#include "reader/search/search_host.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CFilterCfgDlg;

constexpr int kTranslated[] = {D::kInverse,       D::kNoFilter,   D::kFrom,       D::kSubject,   D::kTo,
                               D::kNoReplies,     D::kNotOlder,   D::kOutgoing,   D::kUnread,    D::kSinceLastCall,
                               D::kMarkedOnly,    D::kFrozenOnly, D::kHeaderOnly, D::kDaysLabel, D::kShowLast,
                               D::kMessagesLabel, D::kUse,        D::kDefault,    D::kCancel,    D::kHelp};
const ui::TemplateRegistration kRegistration{&CFilterCfgDlg::Template, kTranslated};

constexpr int kMaxFilterText = 38;

using TextField = core::FixedText<DisplayFilter::kTextField> DisplayFilter::*;

// The twelve rules: the radio, the record's field, its text edit and text field (none: 0), its "->" button.
struct Rule
{
    int radio;
    std::int32_t DisplayFilter::*field;
    int edit;
    TextField text;
    int copy;
};
const std::array<Rule, 12> kRules = {{
    {D::kNoFilter, &DisplayFilter::no_filter, 0, nullptr, 0},
    {D::kFrom, &DisplayFilter::sender_contains, D::kFromText, &DisplayFilter::sender_text, D::kFromCopy},
    {D::kSubject, &DisplayFilter::subject_contains, D::kSubjectText, &DisplayFilter::subject_text, D::kSubjectCopy},
    {D::kTo, &DisplayFilter::recipient_contains, D::kToText, &DisplayFilter::recipient_text, D::kToCopy},
    {D::kNoReplies, &DisplayFilter::no_replies, 0, nullptr, 0},
    {D::kNotOlder, &DisplayFilter::not_older_than, D::kDaysText, &DisplayFilter::days_text, 0},
    {D::kOutgoing, &DisplayFilter::outgoing, 0, nullptr, 0},
    {D::kUnread, &DisplayFilter::unread, 0, nullptr, 0},
    {D::kSinceLastCall, &DisplayFilter::since_last_call, 0, nullptr, 0},
    {D::kMarkedOnly, &DisplayFilter::marked_only, 0, nullptr, 0},
    {D::kFrozenOnly, &DisplayFilter::frozen_only, 0, nullptr, 0},
    {D::kHeaderOnly, &DisplayFilter::header_contains, D::kHeaderText, &DisplayFilter::header_text, 0},
}};

}  // namespace

bool SaveDefaultDisplayFilter(const DisplayFilter& filter)
{
    std::array<std::uint8_t, DisplayFilter::kSize> bytes{};
    (void)filter.Write(bytes);
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const platform::win::FileError e = platform::win::WriteFileAtomically(kDisplayFilterFile, data, false);
    if (e == platform::win::FileError::None)
        return true;
    core::WriteLog(core::kEventsLog,
                   std::string("Cannot write ") + kDisplayFilterFile + ": " + platform::win::FileErrorName(e));
    return false;
}

CFilterCfgDlg::CFilterCfgDlg() : Dialog(Template())
{
    for (const Rule& r : kRules)
        On(r.radio, ui::Notify::Clicked, [this, radio = r.radio] { ChooseRule(radio); });
    On(kFromCopy, ui::Notify::Clicked, [this] { SetText(kFromText, Host().ShownSender()); });
    On(kSubjectCopy, ui::Notify::Clicked, [this] { SetText(kSubjectText, Host().ShownSubject()); });
    On(kToCopy, ui::Notify::Clicked, [this] { SetText(kToText, Host().ShownRecipient()); });
    On(kShowLast, ui::Notify::Clicked, [this] { Enable(kCountText, GetCheck(kShowLast) != 0); });
    On(kDefault, ui::Notify::Clicked, [this] { OnDefault(); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CFilterCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    m_filter = Host().Filter();
    m_opened = m_filter;
    for (const int id : {kFromText, kSubjectText, kToText, kDaysText, kHeaderText, kCountText})
        ui::Edit(*this, id).LimitText(kMaxFilterText);
    SetControls();
    return true;
}

void CFilterCfgDlg::SetControls()
{
    SetCheck(kInverse, m_filter.inverse ? 1 : 0);
    for (const Rule& r : kRules) {
        const bool chosen = m_filter.*r.field != 0;
        SetCheck(r.radio, chosen ? 1 : 0);
        if (r.edit) {
            SetText(r.edit, (m_filter.*r.text).Get());
            Enable(r.edit, chosen);
        }
        if (r.copy)
            Enable(r.copy, chosen);
    }
    SetCheck(kShowLast, m_filter.show_last ? 1 : 0);
    SetText(kCountText, m_filter.count_text.Get());
    Enable(kCountText, m_filter.show_last != 0);
}

void CFilterCfgDlg::ChooseRule(int radio)
{
    for (const Rule& r : kRules) {
        m_filter.*r.field = 0;
        SetCheck(r.radio, 0);
        if (r.edit)
            Enable(r.edit, false);
        if (r.copy)
            Enable(r.copy, false);
    }
    for (const Rule& r : kRules) {
        if (r.radio != radio)
            continue;
        m_filter.*r.field = 1;
        SetCheck(r.radio, 1);
        if (r.edit)
            Enable(r.edit, true);
        if (r.copy)
            Enable(r.copy, true);
    }
}

void CFilterCfgDlg::ReadEdits()
{
    for (const Rule& r : kRules)
        if (r.edit)
            (m_filter.*r.text).Set(Text(r.edit).substr(0, kMaxFilterText));
    m_filter.show_last = GetCheck(kShowLast) ? 1 : 0;
    m_filter.count_text.Set(Text(kCountText).substr(0, kMaxFilterText));
}

void CFilterCfgDlg::OnOK()
{
    ReadEdits();
    m_filter.inverse = GetCheck(kInverse) ? 1 : 0;
    const bool active = m_filter.Active();
    core::EditorSettings editor = core::CurrentEditorSettings();
    if (active && editor.struct_display) {
        editor.struct_display = 0;
        core::SetEditorSettings(editor);
        core::ShowNotice2("Structured display OFF", "Отображение цепочек ответов ВЫКЛ", kNoticeMs);
    }
    Host().SetFilter(m_filter);
    if (active)
        core::ShowNotice2("Display filter ON", "Фильтр отображения ВКЛ", kNoticeMs);
    else
        core::ShowNotice2("Display filter OFF", "Фильтр отображения ВЫКЛ", kNoticeMs);
    EndDialog(ui::kIdOk);
}

void CFilterCfgDlg::OnDefault()
{
    if (core::ShowMessage("DY_RWSMFAD") != ui::kIdYes)
        return;
    // The inverse switch goes as it stood at opening; the filter in use changes only with "Use".
    ReadEdits();
    (void)SaveDefaultDisplayFilter(m_filter);
}

void CFilterCfgDlg::OnCancel()
{
    m_filter = m_opened;
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
