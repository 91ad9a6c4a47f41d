#include "reader/prefs/color_cfg_dlg.h"

#include <cstdio>

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "core/ui_helpers/font_helpers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "reader/lists/subject_rules.h"
#include "reader/prefs/main_window_refresh.h"
#include "reader/reading/reader_switches.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CColorCfgDlg;

constexpr int kTranslated[] = {D::kSave,
                               D::kCancel,
                               D::kHelp,
                               D::kTextFrame,
                               D::kTextBackground,
                               D::kTextColor,
                               D::kOddColor,
                               D::kEvenColor,
                               D::kKludgeColor,
                               D::kOriginColor,
                               D::kBoldColor,
                               D::kViewOem,
                               D::kSubjFrame,
                               D::kSubjBackground,
                               D::kSubjColor,
                               D::kNestColor,
                               D::kTextSliderLabel,
                               D::kSubjSliderLabel,
                               D::kRuleTextLabel,
                               D::kRuleColorLabel,
                               D::kPickColor,
                               D::kIgnoreCase,
                               D::kAdd,
                               D::kDelete};
const ui::TemplateRegistration kRegistration{&CColorCfgDlg::Template, kTranslated};

constexpr int kMinLineDist = 10;
constexpr int kMaxLineDist = 30;
constexpr int kFirstRule = 2;

// The colour of each button in the colour array, and which preview shows it.
struct ColorButton
{
    int id;
    std::uint32_t core::ColorSettings::*value;
    int list;
};
constexpr ColorButton kColorButtons[] = {
    {D::kTextBackground, &core::ColorSettings::text_bgr_color, D::kSampleList},
    {D::kTextColor, &core::ColorSettings::text_color, D::kSampleList},
    {D::kOddColor, &core::ColorSettings::odd_color, D::kSampleList},
    {D::kKludgeColor, &core::ColorSettings::kludge_color, D::kSampleList},
    {D::kOriginColor, &core::ColorSettings::origin_color, D::kSampleList},
    {D::kEvenColor, &core::ColorSettings::even_color, D::kSampleList},
    {D::kBoldColor, &core::ColorSettings::bold_color, D::kSampleList},
    {D::kSubjBackground, &core::ColorSettings::subj_bgr_color, D::kRuleList},
    {D::kSubjColor, &core::ColorSettings::subj_color, D::kRuleList},
    {D::kNestColor, &core::ColorSettings::nest_color, D::kRuleList},
};

// The sample text of each UI language, its pieces separated by TABs.
constexpr const char* kSamplesEnglish =
    " An information Line\t\tThis is a normal text line\t\tKK>> An even quoted line\tKK> An odd quoted line\t\t"
    "This is a normal text line\t    //italic phrase//\t  __underlined phrase__\t    **bold phrase**\t"
    "  ##inverted phrase##\t\t * Origin: an origin line\t An information Line";
constexpr const char* kSamplesRussian =
    " Информационная строка\t\tЭто обычная строка текста\t\tKK>> Чётная цитата\tKK> Нечётная цитата\t\t"
    "Это обычная строка текста\t    //курсив//\t  __подчёркнутый текст__\t    **жирный текст**\t"
    "  ##инверсный текст##\t\t * Origin: строка Origin\t\x01PID: строка кладжа";

void WriteColor(std::string_view key, std::uint32_t value)
{
    core::ProfileWriteInt(core::ProfileSection::Colors, key, static_cast<int>(value), false);
}

}  // namespace

std::vector<std::string> ColorSampleLines(bool oem)
{
    const std::string text =
        core::UiLanguage() == core::kLangRussian ? core::AnsiText(kSamplesRussian) : std::string(kSamplesEnglish);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        std::string piece = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        lines.push_back(oem ? platform::win::AnsiToOem(piece) : piece);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return lines;
}

CColorCfgDlg::CColorCfgDlg() : Dialog(Template())
{
    for (const ColorButton& b : kColorButtons)
        On(b.id, ui::Notify::Clicked, [this, id = b.id] { ChooseColor(id); });
    On(kViewOem, ui::Notify::Clicked, [this] { OnViewOem(); });
    On(kPickColor, ui::Notify::Clicked, [this] { OnPickRuleColor(); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAddRule(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDeleteRule(); });
    OnTimer(kTimer, [this] { OnTick(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CColorCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::LoadColorSettings();
    m_colors = core::CurrentColorSettings();
    SetCheck(kViewOem, CurrentReaderSwitches().view_oem ? 1 : 0);
    // The attributes line of the samples is drawn while the dialog is open.
    core::EditorSettings editor = core::CurrentEditorSettings();
    m_saved_show_attributes = editor.show_attributes;
    editor.show_attributes = 1;
    core::SetEditorSettings(editor);

    m_sample_box.Attach(*this, kSampleList, [this](int row) -> std::string_view {
        return row >= 0 && row < static_cast<int>(m_samples.size()) ? std::string_view(m_samples[row]) : "";
    });
    m_rule_box.Attach(
        *this, kRuleList,
        [](int row) -> std::string_view {
            const core::CConfigList& rules = SubjectRules();
            return row >= 0 && row < rules.GetCount() ? std::string_view(rules.Items()[row]) : "";
        },
        [] { return true; });
    ui::FontSpec subjects;
    core::LoadFontSetting(subjects, "SUBJS", false);
    m_rule_box.SetFont(subjects);
    SetFont(kRuleList, subjects);
    OnViewOem();
    ShowRules();

    for (const auto& [slider, pos] :
         {std::pair{kTextSlider, m_colors.text_line_dist}, std::pair{kSubjSlider, m_colors.subj_line_dist}}) {
        ui::TrackBar bar(*this, slider);
        bar.SetRange(kMinLineDist, kMaxLineDist);
        bar.SetPos(pos);
    }
    m_text_pos = m_colors.text_line_dist;
    m_subj_pos = m_colors.subj_line_dist;
    m_sample_box.SetItemHeight(m_text_pos);
    m_rule_box.SetItemHeight(m_subj_pos);
    SetTimer(kTimer, kTimerMs);
    return true;
}

void CColorCfgDlg::OnTick()
{
    const int text = ui::TrackBar(*this, kTextSlider).Pos();
    const int subj = ui::TrackBar(*this, kSubjSlider).Pos();
    if (text == m_text_pos && subj == m_subj_pos)
        return;
    if (text != m_text_pos) {
        m_text_pos = m_colors.text_line_dist = text;
        m_sample_box.SetItemHeight(text);
        FillSamples();
    }
    if (subj != m_subj_pos) {
        m_subj_pos = m_colors.subj_line_dist = subj;
        m_rule_box.SetItemHeight(subj);
        ShowRules();
    }
    ApplyLive(false);
}

void CColorCfgDlg::ApplyLive(bool fonts)
{
    core::SetColorSettings(m_colors);
    ui::ListBox(*this, kSampleList).SetBackground(m_colors.text_bgr_color);
    ui::ListBox(*this, kRuleList).SetBackground(m_colors.subj_bgr_color);
    Invalidate(kSampleList);
    Invalidate(kRuleList);
    RefreshMainWindowDisplay(fonts);
}

void CColorCfgDlg::ChooseColor(int button)
{
    for (const ColorButton& b : kColorButtons) {
        if (b.id != button)
            continue;
        ui::Color color = m_colors.*b.value;
        if (!ui::ChooseColorDialog(color, this))
            return;
        m_colors.*b.value = color;
        ApplyLive(false);
        return;
    }
}

void CColorCfgDlg::OnViewOem()
{
    ui::FontSpec font;
    const bool oem = GetCheck(kViewOem) != 0;
    core::LoadFontSetting(font, oem ? "OEM" : "ANSI", true);
    if (oem)
        font.charset = ui::kOemCharset;
    SetFont(kSampleList, font);
    FillSamples();
    ApplyLive(false);
}

void CColorCfgDlg::FillSamples()
{
    m_samples = ColorSampleLines(GetCheck(kViewOem) != 0);
    ui::ListBox(*this, kSampleList).SetCount(static_cast<int>(m_samples.size()));
    Invalidate(kSampleList);
}

void CColorCfgDlg::ShowRules()
{
    ui::ListBox list(*this, kRuleList);
    const int selected = list.CurSel();
    list.SetCount(SubjectRules().GetCount());
    if (selected >= 0 && selected < list.Count())
        list.SetCurSel(selected);
    Invalidate(kRuleList);
}

void CColorCfgDlg::OnPickRuleColor()
{
    ui::Color color = 0;
    unsigned int typed = 0;
    const std::string current = Text(kRuleColor);
    if (std::sscanf(current.c_str(), "H%x", &typed) == 1)
        color = typed;
    if (!ui::ChooseColorDialog(color, this))
        return;
    char text[16];
    std::snprintf(text, sizeof text, "H%08x", static_cast<unsigned int>(color));
    SetText(kRuleColor, text);
}

void CColorCfgDlg::OnAddRule()
{
    const std::string ignore = GetCheck(kIgnoreCase) != 0 ? core::LangText2("ign.", "игн.") : std::string();
    SubjectRules().AddTail("\t" + Text(kRuleText) + "\t" + ignore + "\t" + Text(kRuleColor) + "\t\t\t");
    ShowRules();
    RefreshMainWindowDisplay(false);
}

void CColorCfgDlg::OnDeleteRule()
{
    const int n = ui::ListBox(*this, kRuleList).CurSel();
    if (n < kFirstRule || n >= SubjectRules().GetCount())
        return;  // nothing selected, or one of the two samples
    SubjectRules().RemoveItem(n);
    ui::ListBox(*this, kRuleList).SetCurSel(-1);
    ShowRules();
    RefreshMainWindowDisplay(false);
}

void CColorCfgDlg::Leave()
{
    KillTimer(kTimer);
    core::EditorSettings editor = core::CurrentEditorSettings();
    editor.show_attributes = m_saved_show_attributes;
    core::SetEditorSettings(editor);
}

void CColorCfgDlg::OnOK()
{
    OnTick();  // the sliders as they stand, though the timer has not seen them yet
    Leave();
    ReaderSwitches switches = CurrentReaderSwitches();
    switches.view_oem = GetCheck(kViewOem) != 0;
    SetReaderSwitches(switches);
    const core::ColorSettings& c = m_colors;
    WriteColor("TextBgrColor", c.text_bgr_color);
    WriteColor("TextColor", c.text_color);
    WriteColor("OddColor", c.odd_color);
    WriteColor("KludgeColor", c.kludge_color);
    WriteColor("OriginColor", c.origin_color);
    WriteColor("EvenColor", c.even_color);
    WriteColor("SubjBgrColor", c.subj_bgr_color);
    WriteColor("SubjColor", c.subj_color);
    WriteColor("NestColor", c.nest_color);
    core::ProfileWriteInt(core::ProfileSection::Colors, "WriteEditSize", c.write_edit_size, false);
    WriteColor("BoldColor", c.bold_color);
    core::ProfileWriteInt(core::ProfileSection::Colors, "SubjLineDist", c.subj_line_dist, false);
    core::ProfileWriteInt(core::ProfileSection::Colors, "TextLineDist", c.text_line_dist, false);
    core::ProfileWriteInt(core::ProfileSection::Colors, "ViewOem", switches.view_oem ? 1 : 0, false);
    core::SetColorSettings(c);
    (void)SubjectRules().SaveList(kSubjectRulesFile, 0);
    RefreshMainWindowDisplay(true);
    EndDialog(ui::kIdOk);
}

void CColorCfgDlg::OnCancel()
{
    Leave();
    core::LoadColorSettings();
    LoadSubjectRules();
    LoadReaderSwitches();
    RefreshMainWindowDisplay(true);
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
