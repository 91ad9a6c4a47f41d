// The main window's fonts and the places of its controls: the toolbar column, the split of the subject list
// and the mail text by `Scale`, and the band of header fields between them.
#include "reader/mainwnd/main_reader_dlg.h"

#include "core/ui_helpers/font_helpers.h"
#include "platform/ui/list_box.h"
#include "platform/ui/text_metrics.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kToolbarMenuItem = 32981;

const int kLabelFontIds[] = {ctl::kFromLabel, ctl::kToLabel, ctl::kSubjectLabel, ctl::kDate, ctl::kReceived};
const int kFieldFontIds[] = {ctl::kSender,   ctl::kRecipient,  ctl::kSubject,     ctl::kOrigin, ctl::kDestination,
                             ctl::kLocation, ctl::kAttributes, ctl::kHiddenLines, ctl::kDeleted};

}  // namespace

bool CMainReaderDlg::CreateReaderFonts()
{
    ui::FontSpec ansi, oem;
    core::LoadFontSetting(ansi, "ANSI", true);
    core::LoadFontSetting(oem, "OEM", true);
    oem.charset = ui::kOemCharset;  // the text stays OEM bytes in this font
    core::LoadFontSetting(m_subject_font, "SUBJS", false);
    core::LoadFontSetting(m_label_font, "LABELS", false);
    core::LoadFontSetting(m_field_font, "FIELDS", false);
    m_text_font = CurrentReaderSwitches().view_oem ? oem : ansi;
    core::CreateListFonts(m_text_font);

    for (const int id : {ctl::kSubjectList, ctl::kSideList, ctl::kAreaCaption, ctl::kMailCounter})
        SetFont(id, m_subject_font);
    SetFont(ctl::kTextList, m_text_font);
    for (const int id : kLabelFontIds)
        SetFont(id, m_label_font);
    for (const int id : kFieldFontIds)
        SetFont(id, m_field_font);
    m_subject_list.SetFont(m_subject_font);
    m_side_list.SetFont(m_subject_font);
    const int subject_height = ui::MeasureText(m_subject_font, "W").height;
    m_subject_list.SetItemHeight(subject_height);
    m_side_list.SetItemHeight(subject_height);
    m_text_list.SetItemHeight(ui::MeasureText(m_text_font, "W").height);
    return true;
}

void CMainReaderDlg::LayoutToolbar()
{
    for (const auto& [id, rect] : ToolbarPlaces()) {
        MoveControl(id, rect, false);
        Show(id, m_toolbar_shown);
    }
}

void CMainReaderDlg::LayoutWindow(bool first)
{
    if (first)
        LayoutToolbar();
    LayoutMetrics m;
    const ui::Rect client = ClientRect();
    m.client = {client.Width(), client.Height()};
    m.scale = m_scale;
    m.toolbar_shown = m_toolbar_shown;
    m.label_cell_height = ui::MeasureText(m_label_font, "W").height;
    m.field_cell_height = ui::MeasureText(m_field_font, "W").height;
    m.label_w_width = ui::MeasureText(m_label_font, "W").width;
    m.label_o_width = ui::MeasureText(m_label_font, "O").width;
    m.field_o_width = ui::MeasureText(m_field_font, "O").width;
    for (const auto& [id, rect] : ReaderLayout(m))
        MoveControl(id, rect, false);
    Invalidate();
}

void CMainReaderDlg::ToggleToolbar()
{
    m_toolbar_shown = !m_toolbar_shown;
    CheckMenuItem(kToolbarMenuItem, m_toolbar_shown);
    LayoutToolbar();
    LayoutWindow(false);
}

void CMainReaderDlg::SetScale(int scale)
{
    m_scale = scale;
    SetScaleMenu();
    LayoutWindow(false);
}

void CMainReaderDlg::OnSize(int, int)
{
    if (HasWindow())
        LayoutWindow(false);
}

}  // namespace reader
