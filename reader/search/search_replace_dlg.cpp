#include "reader/search/search_replace_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/box_style.h"
#include "platform/ui/template_registry.h"
#include "reader/search/editable_text.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CSearchReplaceDlg;
using core::ProfileSection;

constexpr int kTranslated[] = {D::kSearchLabel, D::kReplaceLabel, D::kIgnoreCase, D::kUserConvert, D::kOk, D::kCancel};
const ui::TemplateRegistration kRegistration{&CSearchReplaceDlg::Template, kTranslated};

}  // namespace

CSearchReplaceDlg::CSearchReplaceDlg(EditableText& text) : Dialog(Template()), m_text(text) {}

bool CSearchReplaceDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    SetText(kSearch, core::ProfileGetString(ProfileSection::Search, "SearchPattern", ""));
    SetText(kReplace, core::ProfileGetString(ProfileSection::Search, "ReplacePattern", ""));
    SetCheck(kIgnoreCase, core::ProfileGetInt(ProfileSection::Search, "IgnoreCase", 1) ? 1 : 0);
    SetCheck(kUserConvert, core::ProfileGetInt(ProfileSection::Search, "UserConvert", 1) ? 1 : 0);
    return true;
}

void CSearchReplaceDlg::OnOK()
{
    const std::string search = Text(kSearch);
    const std::string replacement = Text(kReplace);
    if (replacement.find(search) != std::string::npos) {
        (void)core::ShowMessage("E_SWBRE");
        return;
    }
    const bool ignore_case = GetCheck(kIgnoreCase) != 0;
    const bool user_convert = GetCheck(kUserConvert) != 0;
    core::ProfileWriteString(ProfileSection::Search, "SearchPattern", search, false);
    core::ProfileWriteString(ProfileSection::Search, "ReplacePattern", replacement, false);
    core::ProfileWriteInt(ProfileSection::Search, "IgnoreCase", ignore_case ? 1 : 0, false);
    core::ProfileWriteInt(ProfileSection::Search, "UserConvert", user_convert ? 1 : 0, false);
    m_replaced = ReplaceInText(m_text, search, replacement, ignore_case, user_convert);
    EndDialog(ui::kIdOk);
}

}  // namespace reader
