#include "reader/search/simple_search_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "platform/ui/template_registry.h"
#include "reader/search/search_host.h"
#include "reader/search/simple_search.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CSimpleSearchDlg;

constexpr int kTranslated[] = {D::kPatternLabel, D::kInHeaders,   D::kInText,      D::kIgnoreCase,
                               D::kHighlight,    D::kUserConvert, D::kMultiselect, D::kDirection,
                               D::kUpward,       D::kDownward,    D::kEverywhere,  D::kStatusLabel,
                               D::kFindNext,     D::kExtended,    D::kHelp,        D::kExit};
const ui::TemplateRegistration kRegistration{&CSimpleSearchDlg::Template, kTranslated};

constexpr int kDirectionRadios[] = {D::kUpward, D::kDownward, D::kEverywhere};

}  // namespace

CSimpleSearchDlg::CSimpleSearchDlg(std::function<void(const std::string&)> open_extended)
    : Dialog(Template()), m_open_extended(std::move(open_extended))
{
    On(kFindNext, ui::Notify::Clicked, [this] { FindNext(); });
    On(kExtended, ui::Notify::Clicked, [this] { OnExtended(); });
    On(kExit, ui::Notify::Clicked, [this] { Exit(); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CSimpleSearchDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    SetControls(ReadSearchSettings(false));
    if (TakeSearchAgain())
        FindNext();
    return true;
}

void CSimpleSearchDlg::OnCancel()
{
    Exit();
}

SearchSettings CSimpleSearchDlg::ReadControls() const
{
    SearchSettings s;
    s.pattern = Text(kPattern);
    s.in_header = GetCheck(kInHeaders) != 0;
    s.in_text = GetCheck(kInText) != 0;
    s.ignore_case = GetCheck(kIgnoreCase) != 0;
    s.show_results = GetCheck(kHighlight) != 0;
    s.user_convert = GetCheck(kUserConvert) != 0;
    s.multiselect = GetCheck(kMultiselect) != 0;
    s.direction = kSearchEverywhere;
    for (int d = 0; d < 3; ++d)
        if (GetCheck(kDirectionRadios[d]))
            s.direction = d;
    return s;
}

void CSimpleSearchDlg::SetControls(const SearchSettings& s)
{
    SetText(kPattern, s.pattern);
    SetCheck(kInHeaders, s.in_header ? 1 : 0);
    SetCheck(kInText, s.in_text ? 1 : 0);
    SetCheck(kIgnoreCase, s.ignore_case ? 1 : 0);
    SetCheck(kHighlight, s.show_results ? 1 : 0);
    SetCheck(kUserConvert, s.user_convert ? 1 : 0);
    SetCheck(kMultiselect, s.multiselect ? 1 : 0);
    for (int d = 0; d < 3; ++d)
        SetCheck(kDirectionRadios[d], d == s.direction ? 1 : 0);
}

void CSimpleSearchDlg::FindNext()
{
    SearchSettings s = ReadControls();
    SetText(kStatus, "");
    const FindResult r = FindNextMail(s, Host());
    if (r.outcome == FindOutcome::Close) {
        DestroyWindow();
        return;
    }
    for (int d = 0; d < 3; ++d)
        SetCheck(kDirectionRadios[d], d == s.direction ? 1 : 0);
    if (!r.status.empty())
        SetText(kStatus, r.status);
    SetFocus(kFindNext);
}

void CSimpleSearchDlg::Exit()
{
    const SearchSettings s = ReadControls();
    StoreSearchSettings(s);
    SharedSearchState& state = SearchState();
    SetLastPattern(s.pattern);
    state.show_results = s.show_results;
    state.ignore_case = s.ignore_case;
    state.in_header = s.in_header;
    state.in_text = s.in_text;
    state.user_convert = s.user_convert;
    DestroyWindow();
}

void CSimpleSearchDlg::OnExtended()
{
    if (m_open_extended)
        m_open_extended(SearchState().last_pattern.empty() ? Text(kPattern) : SearchState().last_pattern);
    Exit();
}

}  // namespace reader
