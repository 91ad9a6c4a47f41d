#include "reader/editor/mail_template_dlg.h"

#include <algorithm>
#include <optional>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/mail/mail_templates.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CMailTemplateDlg;

constexpr int kTranslated[] = {1095, 1097, 1098, 1099, 1100, 1106, 1107, 1108, 1096, 1048, 1049, 1044,
                               1103, 2,    1,    9,    1242, 1244, 1243, 1112, 1113, 1045, 1117, 1688};
const ui::TemplateRegistration kRegistration{&CMailTemplateDlg::Template, kTranslated};
constexpr int kOriginRoom = 64;
constexpr std::size_t kMaxTemplate = 1999;
constexpr std::size_t kMaxOrigin = 99;
constexpr const char* kTextFilter = "Text files (*.txt;*.def)|*.txt;*.def|All files (*.*)|*.*||";

std::string InBase(const char* name)
{
    return core::MakePath(core::BasePath(), name);
}

}  // namespace

CMailTemplateDlg::CMailTemplateDlg(TemplateLists lists) : Dialog(Template()), m_program(lists)
{
    using ui::Notify;
    for (const Section* kind : {&kHeaders, &kFooters, &kOrigins}) {
        const Section& k = *kind;
        On(k.list, Notify::SelChange, [this, &k] { Select(k); });
        On(k.add, Notify::Clicked, [this, &k] { Add(k); });
        On(k.set, Notify::Clicked, [this, &k] { Set(k); });
        On(k.remove, Notify::Clicked, [this, &k] { Remove(k); });
        On(k.default_quote, Notify::Clicked, [this, &k] { MakeDefault(k, true); });
        On(k.default_new, Notify::Clicked, [this, &k] { MakeDefault(k, false); });
    }
    On(kOriginRandomQuote, Notify::Clicked, [this] { OnRandom(true); });
    On(kOriginRandomNew, Notify::Clicked, [this] { OnRandom(false); });
    On(kOriginsFile, Notify::KillFocus, [this] { LoadOriginsFile(); });
    On(kOriginsBrowse, Notify::Clicked, [this] {
        ui::FileDialogRequest request;
        request.filter = kTextFilter;
        request.file_name = Text(kOriginsFile);
        if (const std::optional<std::string> path = ui::RunFileDialog(request, this)) {
            SetText(kOriginsFile, *path);
            LoadOriginsFile();
        }
    });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CMailTemplateDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    std::size_t longest = 0;
    for (const std::string& line : core::BossListCopy())
        longest = std::max(longest, core::BossLineField(line, core::kBossOwnAddress).size());
    ui::Edit(*this, kOriginEdit).LimitText(std::max(1, kOriginRoom - static_cast<int>(longest)));
    ui::Edit(*this, kOriginsFile).LimitText(255);
    std::string file = core::ProfileGetString(core::ProfileSection::Editor, "OriginFile", "");
    if (!file.empty() && !platform::win::IsFile(file))
        file.clear();
    SetText(kOriginsFile, file);
    core::LoadHeaderTemplates(m_headers);
    core::LoadFooterTemplates(m_footers);
    core::LoadOriginTemplates(m_origins);
    for (const Section* kind : {&kHeaders, &kFooters, &kOrigins})
        Show(*kind);
    ShowDefaults();
    ui::ListBox(*this, kHeaders.list).SetCurSel(m_headers.INT1);
    ui::ListBox(*this, kFooters.list).SetCurSel(m_footers.INT1);
    if (m_origins.INT1 != core::kRandomOrigin)
        ui::ListBox(*this, kOrigins.list).SetCurSel(m_origins.INT1);
    return true;
}

core::CConfigList& CMailTemplateDlg::ListOf(const Section& kind)
{
    return kind.list == kHeaders.list ? m_headers : kind.list == kFooters.list ? m_footers : m_origins;
}

void CMailTemplateDlg::Show(const Section& kind)
{
    ui::ListBox list(*this, kind.list);
    list.ResetContent();
    for (const std::string& line : ListOf(kind))
        list.AddString(line);
}

void CMailTemplateDlg::ShowDefaults()
{
    const auto number = [](int index) { return std::to_string(index); };
    SetText(kHeaders.quote_number, number(m_headers.INT1));
    SetText(kHeaders.new_number, number(m_headers.INT2));
    SetText(kFooters.quote_number, number(m_footers.INT1));
    SetText(kFooters.new_number, number(m_footers.INT2));
    const bool random_quote = m_origins.INT1 == core::kRandomOrigin;
    const bool random_new = m_origins.INT2 == core::kRandomOrigin;
    SetCheck(kOriginRandomQuote, random_quote ? 1 : 0);
    SetCheck(kOriginRandomNew, random_new ? 1 : 0);
    SetText(kOrigins.quote_number, random_quote ? std::string() : number(m_origins.INT1));
    SetText(kOrigins.new_number, random_new ? std::string() : number(m_origins.INT2));
}

void CMailTemplateDlg::Select(const Section& kind)
{
    const int n = ui::ListBox(*this, kind.list).CurSel();
    std::string line = ListOf(kind).GetAt(n);
    SetText(kind.edit, kind.list == kOrigins.list ? line : core::UnescapeCrLf(line));
}

std::string CMailTemplateDlg::EditText(const Section& kind) const
{
    const bool origin = kind.list == kOrigins.list;
    std::string text = Text(kind.edit).substr(0, origin ? kMaxOrigin : kMaxTemplate);
    core::EscapeCrLf(text);
    core::ReplaceCyrHpRussian(text);
    return text;
}

void CMailTemplateDlg::Add(const Section& kind)
{
    const std::string text = EditText(kind);
    if (text.empty())
        return;
    ListOf(kind).AddTail(text);
    Show(kind);
    ui::ListBox(*this, kind.list).SetCurSel(ListOf(kind).GetCount() - 1);
}

void CMailTemplateDlg::Set(const Section& kind)
{
    const int n = ui::ListBox(*this, kind.list).CurSel();
    if (n < 0 || n >= ListOf(kind).GetCount())
        return;
    ListOf(kind).SetItem(n, EditText(kind));
    Show(kind);
    ui::ListBox(*this, kind.list).SetCurSel(n);
}

void CMailTemplateDlg::Remove(const Section& kind)
{
    const int n = ui::ListBox(*this, kind.list).CurSel();
    if (n < 0 || n >= ListOf(kind).GetCount())
        return;
    ListOf(kind).RemoveItem(n);
    Show(kind);
}

void CMailTemplateDlg::MakeDefault(const Section& kind, bool quote)
{
    const int n = ui::ListBox(*this, kind.list).CurSel();
    if (n < 0)
        return;
    (quote ? ListOf(kind).INT1 : ListOf(kind).INT2) = n;
    ShowDefaults();
}

void CMailTemplateDlg::OnRandom(bool quote)
{
    const bool on = GetCheck(quote ? kOriginRandomQuote : kOriginRandomNew) != 0;
    const int selected = std::max(0, ui::ListBox(*this, kOrigins.list).CurSel());
    (quote ? m_origins.INT1 : m_origins.INT2) = on ? core::kRandomOrigin : selected;
    ShowDefaults();
}

void CMailTemplateDlg::LoadOriginsFile()
{
    std::string file = Text(kOriginsFile);
    if (!file.empty() && !platform::win::IsFile(file)) {
        file.clear();
        SetText(kOriginsFile, "");
    }
    const int quote = m_origins.INT1, fresh = m_origins.INT2;
    m_origins.RemoveAll();
    (void)m_origins.LoadTextLines(file.empty() ? InBase("origins.def") : file, 0);
    m_origins.INT1 = quote;
    m_origins.INT2 = fresh;
    Show(kOrigins);
}

void CMailTemplateDlg::OnOK()
{
    if (m_headers.IsEmpty() || m_footers.IsEmpty() || m_origins.IsEmpty()) {
        core::ShowMessage("E_ATLEASTONE");
        return;
    }
    for (core::CConfigList* list : {&m_headers, &m_footers}) {
        for (std::int32_t* index : {&list->INT1, &list->INT2})
            if (*index < 0 || *index >= list->GetCount())
                *index = 0;
    }
    for (std::int32_t* index : {&m_origins.INT1, &m_origins.INT2})
        if (*index != core::kRandomOrigin && (*index < 0 || *index >= m_origins.GetCount()))
            *index = core::kRandomOrigin;
    using core::ProfileSection;
    (void)m_headers.WriteLines(InBase("headers.def"));
    (void)m_footers.WriteLines(InBase("footers.def"));
    core::ProfileWriteInt(ProfileSection::Editor, "HeaderQ", m_headers.INT1, false);
    core::ProfileWriteInt(ProfileSection::Editor, "HeaderN", m_headers.INT2, false);
    core::ProfileWriteInt(ProfileSection::Editor, "FooterQ", m_footers.INT1, false);
    core::ProfileWriteInt(ProfileSection::Editor, "FooterN", m_footers.INT2, false);
    const std::string file = Text(kOriginsFile);
    core::ProfileWriteString(ProfileSection::Editor, "OriginFile", file, false);
    (void)m_origins.WriteLines(!file.empty() && platform::win::IsFile(file) ? file : InBase("origins.def"));
    core::ProfileWriteInt(ProfileSection::Editor, "OriginQ", m_origins.INT1, false);
    core::ProfileWriteInt(ProfileSection::Editor, "OriginN", m_origins.INT2, false);
    if (m_program.headers)
        core::LoadHeaderTemplates(*m_program.headers);
    if (m_program.footers)
        core::LoadFooterTemplates(*m_program.footers);
    if (m_program.origins)
        core::LoadOriginTemplates(*m_program.origins);
    core::ReloadOrigins();
    EndDialog(ui::kIdOk);
}

}  // namespace reader
