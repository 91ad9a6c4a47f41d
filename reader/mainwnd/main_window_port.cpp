// What the reader's commands see of the main window (MainWindowPort), from its controls and collaborators.
#include "reader/mainwnd/main_reader_dlg.h"

#include "core/mail/reader_state.h"
#include "platform/ui/list_box.h"
#include "reader/mainwnd/reader_keys.h"

namespace reader {

namespace ui = platform::ui;

ShownFields CMainReaderDlg::Fields() const
{
    ShownFields f;
    f.sender = Text(ctl::kSender);
    f.sender_address = Text(ctl::kOrigin);
    f.date = Text(ctl::kDate);
    f.received = Text(ctl::kReceived);
    f.recipient = Text(ctl::kRecipient);
    f.recipient_address = Text(ctl::kDestination);
    f.subject = Text(ctl::kSubject);
    return f;
}

void CMainReaderDlg::SubjectListKey(int key)
{
    (void)HandleReaderListKey(m_reader, {key, 0, ctl::kSubjectList});
}

std::vector<int> CMainReaderDlg::SelectedTextLines() const
{
    return ui::ListBox(const_cast<CMainReaderDlg&>(*this), ctl::kTextList).SelectedItems();
}

void CMainReaderDlg::SelectAllTextLines()
{
    ui::ListBox(*this, ctl::kTextList).SetSel(-1, true);
    Invalidate(ctl::kTextList);
}

void CMainReaderDlg::ReshowMail()
{
    const std::vector<int> selected = SelectedTextLines();
    m_reader.ShowSelectedNow();
    ui::ListBox text(*this, ctl::kTextList);
    for (const int line : selected)
        text.SetSel(line, true);
}

void CMainReaderDlg::RedrawText()
{
    Invalidate(ctl::kTextList);
}

bool CMainReaderDlg::OpenAreaSelection(int mode)
{
    return m_reader.OpenAreaSelection(mode);
}

int CMainReaderDlg::ChooseReplyArea()
{
    core::CurrentAreaState& current = core::CurrentArea();
    const int shown = current.area_index;
    if (!m_services.select_area(kAreaSelectReply))
        return -1;
    const int chosen = current.area_index;
    current.area_index = shown;
    return chosen;
}

void CMainReaderDlg::SwitchDisplayFilter(bool on)
{
    m_reader.SwitchDisplayFilter(on);
    SetCheck(ctl::kFilter, on ? 1 : 0);
}

void CMainReaderDlg::RecreateFonts()
{
    m_layout.CreateReaderFonts();
    m_layout.LayoutWindow(false);
    Invalidate();
}

}  // namespace reader
