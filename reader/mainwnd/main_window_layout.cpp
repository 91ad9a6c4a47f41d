#include "reader/mainwnd/main_window_layout.h"

#include "core/settings/settings_loaders.h"
#include "core/ui_helpers/font_helpers.h"
#include "platform/ui/animation.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/text_metrics.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/mainwnd/shown_mail.h"
#include "reader/mainwnd/status_line.h"
#include "reader/mainwnd/subject_list.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kToolbarMenuItem = 32981;
constexpr int kScaleCommands[] = {32777, 32779, 32780, 32781, 32782, 32783, 32784, 32785, 32786, 32787};

const int kLabelFontIds[] = {ctl::kFromLabel, ctl::kToLabel, ctl::kSubjectLabel, ctl::kDate, ctl::kReceived};
const int kFieldFontIds[] = {ctl::kSender,   ctl::kRecipient,  ctl::kSubject,     ctl::kOrigin, ctl::kDestination,
                             ctl::kLocation, ctl::kAttributes, ctl::kHiddenLines, ctl::kDeleted};

}  // namespace

bool MainWindowLayout::CreateReaderFonts()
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
        m_window.SetFont(id, m_subject_font);
    m_window.SetFont(ctl::kTextList, m_text_font);
    for (const int id : kLabelFontIds)
        m_window.SetFont(id, m_label_font);
    for (const int id : kFieldFontIds)
        m_window.SetFont(id, m_field_font);
    m_subjects.SetFont(m_subject_font);
    m_mail.SetFont(m_text_font);
    m_status_line.SetFont(m_subject_font);
    ApplyLineDistances();
    return true;
}

void MainWindowLayout::LayoutToolbar()
{
    for (const auto& [id, rect] : ToolbarPlaces()) {
        m_window.MoveControl(id, rect, false);
        m_window.Show(id, m_toolbar_shown);
    }
    // A job button's busy animation shows with its button while it plays.
    for (const int id : {ctl::kMailerBusy, ctl::kTosserBusy, ctl::kPurgerBusy})
        m_window.Show(id, m_toolbar_shown && ui::Animation(m_window, id).Playing());
}

void MainWindowLayout::LayoutWindow(bool first)
{
    if (first)
        LayoutToolbar();
    LayoutMetrics m;
    const ui::Rect client = m_window.ClientRect();
    m.client = {client.Width(), client.Height()};
    m.scale = m_scale;
    m.toolbar_shown = m_toolbar_shown;
    m.label_cell_height = ui::MeasureText(m_label_font, "W").height;
    m.field_cell_height = ui::MeasureText(m_field_font, "W").height;
    m.label_w_width = ui::MeasureText(m_label_font, "W").width;
    m.label_o_width = ui::MeasureText(m_label_font, "O").width;
    m.field_o_width = ui::MeasureText(m_field_font, "O").width;
    const auto places = ReaderLayout(m);
    for (const auto& [id, rect] : places)
        m_window.MoveControl(id, rect, false);
    m_status_line.Place(places.at(ctl::kAreaCaption));
    m_window.Invalidate();
}

void MainWindowLayout::ToggleToolbar()
{
    m_toolbar_shown = !m_toolbar_shown;
    m_window.CheckMenuItem(kToolbarMenuItem, m_toolbar_shown);
    LayoutToolbar();
    LayoutWindow(false);
}

void MainWindowLayout::SetScale(int scale)
{
    if (scale != 100)
        m_last_split = scale;
    m_scale = scale;
    SetScaleMenu();
    LayoutWindow(false);
}

int ScaleCommandId(int scale)
{
    return scale % 10 == 0 && scale >= 10 && scale <= 100 ? kScaleCommands[scale / 10 - 1] : 0;
}

void MainWindowLayout::SetScaleMenu()
{
    for (int i = 0; i < 10; ++i)
        m_window.CheckMenuItem(kScaleCommands[i], m_scale == (i + 1) * 10);
}

void MainWindowLayout::CheckMenus()
{
    SetScaleMenu();
    m_window.CheckMenuItem(kToolbarMenuItem, m_toolbar_shown);
}

void MainWindowLayout::ApplyListColours()
{
    const core::ColorSettings colors = core::CurrentColorSettings();
    const bool colored = core::CurrentEditorSettings().colored != 0;
    ui::ListBox(m_window, ctl::kTextList)
        .SetBackground(colored ? std::optional<ui::Color>(colors.text_bgr_color) : std::nullopt);
    for (const int id : {ctl::kSubjectList, ctl::kSideList})
        ui::ListBox(m_window, id)
            .SetBackground(colored ? std::optional<ui::Color>(colors.subj_bgr_color) : std::nullopt);
}

void MainWindowLayout::ApplyLineDistances()
{
    const core::ColorSettings colors = core::CurrentColorSettings();
    m_subjects.SetItemHeight(colors.subj_line_dist);
    m_mail.SetItemHeight(colors.text_line_dist);
}

}  // namespace reader
