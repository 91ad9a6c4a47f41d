#include "mailer/freqdlg/file_list_view_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/text/pattern_search.h"
#include "core/text/text_trim.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/font_spec.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CFilelistRequestDlg;

constexpr int kTranslated[] = {D::kGotoLine,     D::kFindInsensitive, D::kFindSensitive, D::kAdd,  D::kTop,
                               D::kPageUpButton, D::kPageDownButton,  D::kBottom,        D::kAnsi, D::kOem,
                               D::kOk,           D::kCancel,          D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CFilelistRequestDlg::Template, kTranslated};

constexpr int kDown = core::kFollowHeight;
constexpr int kRight = core::kFollowWidth;

// The viewer grows, the scroll bar follows the right edge, the rows of controls below it the bottom.
std::array<core::ControlLayout, D::kLayoutSize> Layout()
{
    constexpr core::ControlRule kRules[] = {
        {D::kViewer, 0, 0, kRight, kDown},
        {D::kScrollBar, 0, kRight, kRight, kDown},
        {D::kGotoLine, kDown, 0, 0, kDown},
        {D::kLineNumber, kDown, 0, 0, kDown},
        {D::kTop, kDown, 0, 0, kDown},
        {D::kPageUpButton, kDown, 0, 0, kDown},
        {D::kPageDownButton, kDown, 0, 0, kDown},
        {D::kBottom, kDown, 0, 0, kDown},
        {D::kAnsi, kDown, 0, 0, kDown},
        {D::kOem, kDown, 0, 0, kDown},
        {D::kSearch, kDown, 0, 0, kDown},
        {D::kFindInsensitive, kDown, 0, 0, kDown},
        {D::kFindSensitive, kDown, 0, 0, kDown},
        {D::kNames, kDown, 0, kRight, kDown},
        {D::kAdd, kDown, kRight, kRight, kDown},
        {D::kOk, kDown, kRight, kRight, kDown},
        {D::kCancel, kDown, kRight, kRight, kDown},
        {D::kHelp, kDown, kRight, kRight, kDown},
    };
    return core::LayoutTable<D::kLayoutSize>(kRules);
}

}  // namespace

CFilelistRequestDlg::CFilelistRequestDlg(std::string path)
    : Dialog(Template()), m_path(std::move(path)), m_viewer(kViewer, *this), m_layout(Layout())
{
    On(kTop, ui::Notify::Clicked, [this] { ScrollToTop(); });
    On(kBottom, ui::Notify::Clicked, [this] { ScrollToEnd(); });
    On(kPageUpButton, ui::Notify::Clicked, [this] { PageUp(); });
    On(kPageDownButton, ui::Notify::Clicked, [this] { PageDown(); });
    On(kGotoLine, ui::Notify::Clicked, [this] { OnGotoLine(); });
    On(kScrollBar, ui::Notify::Scroll, [this] { OnScroll(); });
    On(kFindInsensitive, ui::Notify::Clicked, [this] { Find(false); });
    On(kFindSensitive, ui::Notify::Clicked, [this] { Find(true); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAddSelection(); });
    On(kAnsi, ui::Notify::Clicked, [this] { ShowFrom(m_top); });
    On(kOem, ui::Notify::Clicked, [this] { ShowFrom(m_top); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CFilelistRequestDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::RestoreDialogLayout(Key(), *this, m_layout);
    m_result.clear();
    ui::FontSpec font;
    font.pitch_family = ui::kFixedPitch;
    SetFont(kViewer, font);
    SetCheck(kOem, 1);
    SetCheck(kAnsi, 0);
    ComputeLinesPerPage();
    switch (m_index.Build(m_path)) {
    case IndexResult::Ok: break;
    case IndexResult::NoMemory: (void)core::ShowMessage("E_MEM_OUT"); return true;
    case IndexResult::OpenFailed: (void)core::ShowMessage("E_COFLFTZ", m_path); return true;
    case IndexResult::TooBig: (void)core::ShowMessage("E_FILETOOBIG"); return true;
    }
    if (!m_reader.Open(m_path)) {
        (void)core::ShowMessage("E_COFLFTZ", m_path);
        return true;
    }
    m_indexed = true;
    ui::TrackBar(*this, kScrollBar).SetRange(0, static_cast<int>(MaxTop() / kLinesPerScrollUnit));
    ShowFrom(0);
    return true;
}

void CFilelistRequestDlg::ComputeLinesPerPage()
{
    m_lines_per_page = std::max(1, ControlRect(kViewer).Height() / kLinePixels);
}

std::size_t CFilelistRequestDlg::MaxTop() const
{
    const std::size_t page = static_cast<std::size_t>(m_lines_per_page);
    return m_index.LineCount() > page ? m_index.LineCount() - page : 0;
}

void CFilelistRequestDlg::ShowFrom(std::size_t line)
{
    if (!m_indexed)
        return;
    m_top = line;
    SetText(kLineNumber, std::to_string(line));
    std::string text = m_reader.Page(m_index, line, m_lines_per_page);
    // The window shows ANSI text: an OEM list goes through the OEM table, an ANSI one is shown as it is.
    if (GetCheck(kOem) == 1)
        text = platform::win::OemToAnsi(text);
    SetText(kViewer, text);
    ui::TrackBar(*this, kScrollBar).SetPos(static_cast<int>(m_top / kLinesPerScrollUnit));
}

void CFilelistRequestDlg::LineUp()
{
    ShowFrom(m_top > 0 ? m_top - 1 : 0);
}

void CFilelistRequestDlg::LineDown()
{
    ShowFrom(std::min(m_top + 1, MaxTop()));
}

void CFilelistRequestDlg::PageUp()
{
    const std::size_t half = static_cast<std::size_t>(m_lines_per_page / 2);
    ShowFrom(m_top > half ? m_top - half : 0);
}

void CFilelistRequestDlg::PageDown()
{
    ShowFrom(std::min(m_top + static_cast<std::size_t>(m_lines_per_page / 2), MaxTop()));
}

void CFilelistRequestDlg::ScrollToTop()
{
    ShowFrom(0);
}

void CFilelistRequestDlg::ScrollToEnd()
{
    ShowFrom(MaxTop());
}

void CFilelistRequestDlg::OnScroll()
{
    const std::size_t line =
        static_cast<std::size_t>(std::max(0, ui::TrackBar(*this, kScrollBar).Pos())) * kLinesPerScrollUnit;
    if (line != m_top)
        ShowFrom(std::min(line, std::max(MaxTop(), m_top)));
}

void CFilelistRequestDlg::OnGotoLine()
{
    const long long wanted = std::atoll(core::Trimmed(Text(kLineNumber)).c_str());
    ShowFrom(std::min(static_cast<std::size_t>(std::max(0LL, wanted)), MaxTop()));
}

void CFilelistRequestDlg::Find(bool case_sensitive)
{
    const std::string pattern = Text(kSearch);
    if (pattern.empty() || !m_indexed)
        return;
    ui::Edit viewer(*this, kViewer);
    int start = 0;
    int end = 0;
    viewer.GetSel(start, end);
    std::size_t line = m_top + static_cast<std::size_t>(std::max(0, viewer.LineFromChar(end)));
    if (start != end)
        ++line;
    const bool oem = GetCheck(kOem) == 1;
    for (; line < m_index.LineCount(); ++line) {
        std::vector<int> offsets;
        if (core::FindPattern(m_reader.Line(m_index, line), case_sensitive, pattern, offsets, 1, false, !oem) == 0)
            continue;
        ShowFrom(line < 3 ? line : line - 3);
        const int at = viewer.LineIndex(static_cast<int>(line - m_top)) + offsets.front();
        viewer.SetSel(at, at + static_cast<int>(pattern.size()));
        viewer.ScrollCaret();
        return;
    }
    core::ShowNotice2("Not found", "Не найдено", kNoticeMs);
}

void CFilelistRequestDlg::OnAddSelection()
{
    ui::Edit viewer(*this, kViewer);
    int start = 0;
    int end = 0;
    viewer.GetSel(start, end);
    const std::string text = Text(kViewer);
    if (start < 0 || end <= start || static_cast<std::size_t>(end) > text.size())
        return;
    // The text shown is ANSI already.
    const std::string chosen = core::Trimmed(std::string_view(text).substr(start, end - start));
    if (chosen.empty())
        return;
    std::string names = Text(kNames);
    if (!names.empty())
        names += ' ';
    SetText(kNames, names + chosen);
}

bool CFilelistRequestDlg::PreTranslateKey(const platform::ui::KeyEvent& event)
{
    return m_viewer.OnKeyDown(event) || Dialog::PreTranslateKey(event);
}

void CFilelistRequestDlg::OnOK()
{
    m_result = core::Trimmed(Text(kNames));
    Close(true);
}

void CFilelistRequestDlg::OnCancel()
{
    Close(false);
}

void CFilelistRequestDlg::Close(bool keep_result)
{
    if (!keep_result)
        m_result.clear();
    m_index = FileListIndex();
    m_indexed = false;
    m_reader.Close();
    core::SaveDialogPos(Key(), this);
    EndDialog(keep_result ? kOk : kCancel);
}

void CFilelistRequestDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
    const std::size_t top = m_top;
    ComputeLinesPerPage();
    if (top != 0)
        ShowFrom(top);
}

void CFilelistRequestDlg::OnPaint(platform::ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

}  // namespace mailer
