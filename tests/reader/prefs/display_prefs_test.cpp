// The reader's display preferences without a screen: the loaders' defaults and clamps, the keys each dialog
// writes on OK (read back by crudini), what Cancel leaves, and the live line distances and column places.

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/list_box.h"
#include "platform/ui/range_controls.h"
#include "reader/lists/subject_columns.h"
#include "reader/lists/subject_rules.h"
#include "reader/prefs/color_cfg_dlg.h"
#include "reader/prefs/editor_cfg_dlg.h"
#include "reader/prefs/others_cfg_dlg.h"
#include "reader/prefs/print_cfg_dlg.h"
#include "reader/prefs/subject_list_adjust_dlg.h"
#include "tests/reader/prefs/prefs_fixture.h"

namespace {

namespace ui = platform::ui;
using core::ProfileSection;

class DisplayPrefs : public prefs_test::PrefsTest
{
};

TEST(NumberInRangeOr, Cases)
{
    struct Case
    {
        const char* text;
        int low, high, fallback, want;
    };
    const Case cases[] = {
        {"5", 10, 1000, 340, 340},    {"10", 10, 1000, 340, 10}, {"1000", 10, 1000, 340, 1000},
        {"1001", 10, 1000, 340, 340}, {"101", 20, 100, 80, 80},  {"20", 20, 100, 80, 20},
        {"abc", 20, 100, 80, 80},     {"42x", 20, 100, 80, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reader::NumberInRangeOr(c.text, c.low, c.high, c.fallback), c.want);
    }
}

TEST_F(DisplayPrefs, LoadersClampWhatTheProfileHolds)
{
    core::ProfileWriteInt(ProfileSection::Editor, "MaxUueLines", 5, false);
    core::ProfileWriteInt(ProfileSection::Editor, "EditorWidth", 101, false);
    core::ProfileWriteInt(ProfileSection::Editor, "HideTags", 0, false);
    core::LoadEditorSettings();
    const core::EditorSettings e = core::CurrentEditorSettings();
    EXPECT_EQ(e.max_uue_lines, 340);
    EXPECT_EQ(e.editor_width, 80);
    EXPECT_EQ(e.show_kludges, 1);
    EXPECT_EQ(e.show_seen_by, 0);
    const core::ColorSettings c = core::CurrentColorSettings();
    EXPECT_EQ(c.text_bgr_color, 0x004000u);
    EXPECT_EQ(c.bold_color, 0x9F9FFFu);
    EXPECT_EQ(c.write_edit_size, 900);
    EXPECT_EQ(c.subj_line_dist, 14);
}

TEST_F(DisplayPrefs, EditorOptionsWriteTheirKeysClampedAndTheReaderTakesThem)
{
    using D = reader::CEditorCfgDlg;
    D d;
    ASSERT_EQ(Run<D>(d,
                     [](D& w) {
                         EXPECT_EQ(w.Text(D::kMaxUueLines), "340");
                         EXPECT_EQ(w.GetCheck(D::kFirstNonRead), 1);
                         w.SetText(D::kMaxUueLines, "5");
                         w.SetText(D::kEditorWidth, "101");
                         w.SetText(D::kTearline, "My tear line");
                         w.Click(D::kStructured);
                         w.Click(D::kLastRead);
                         w.Click(D::kMultiSpace);
                         w.Click(D::kOk);
                     }),
              ui::kIdOk);
    if (!testsupport::RequirePeer("crudini"))
        return;
    EXPECT_EQ(Keys("Editor"), (std::vector<std::string>{"AltColored", "Autoscroll", "ClearTearline", "Colored",
                                                        "EditorWidth", "FirstNonRead", "GoldedComp", "HideLeading",
                                                        "ImmUpdate", "MaxUueLines", "MultiSpace", "NdlPrefer",
                                                        "NetmailOrigin", "RepeatQuote", "StructDisplay", "Tearline"}));
    EXPECT_EQ(Keys("Common"), (std::vector<std::string>{"LastAreaSelection"}));
    EXPECT_EQ(Value("Editor", "MaxUueLines"), "340");
    EXPECT_EQ(Value("Editor", "EditorWidth"), "80");
    EXPECT_EQ(Value("Editor", "StructDisplay"), "1");
    EXPECT_EQ(Value("Editor", "FirstNonRead"), "0");
    EXPECT_EQ(Value("Editor", "Tearline"), "My tear line");
    EXPECT_EQ(core::CurrentEditorSettings().struct_display, 1);
    EXPECT_EQ(core::CurrentEditorSettings().first_non_read, 0);
    EXPECT_TRUE(reader::CurrentReaderSwitches().multi_space);
}

TEST_F(DisplayPrefs, OtherSettingsWriteCommonAndTheLatinConversionOnlyInGerman)
{
    core::ProfileWriteString(ProfileSection::Common, "Language", "english", false);  // not "English": none checked
    core::ProfileWriteInt(ProfileSection::Common, "ConvertLatin", 1, false);
    using D = reader::COthersCfgDlg;
    {
        D d;
        ASSERT_EQ(Run<D>(d,
                         [](D& w) {
                             EXPECT_EQ(w.GetCheck(D::kEnglish) + w.GetCheck(D::kGerman) + w.GetCheck(D::kRussian), 0);
                             EXPECT_FALSE(w.IsVisible(D::kConvertLatin));
                             EXPECT_EQ(w.GetCheck(D::kConvertLatin), 0);
                             EXPECT_EQ(w.GetCheck(D::kTosserStart), 1);
                             w.Click(D::kBlinkScrollLock);
                             w.Click(D::kOk);
                         }),
                  ui::kIdOk);
    }
    if (!testsupport::RequirePeer("crudini"))
        return;
    EXPECT_EQ(Keys("Common"),
              (std::vector<std::string>{"AKARoute", "ConvertLatin", "DontGenInfo", "DontGenREs", "EnableEvents",
                                        "FilterREs", "GlobalASave", "HideCmdWin", "Language", "NoBlinkScrollLock",
                                        "NoDetSearch", "NoInfoNewArea", "NoNLReminder", "NoTics", "NoTooltips",
                                        "PackOutbound", "PurgeScanned", "RescanStart", "TosserStart"}));
    EXPECT_EQ(Value("Common", "ConvertLatin"), "0");
    EXPECT_EQ(Value("Common", "NoBlinkScrollLock"), "1");  // the box's state as it is
    EXPECT_EQ(Value("Common", "Language"), "English");     // none checked wrote it empty; the reload fills it
    EXPECT_TRUE(reader::CurrentReaderSwitches().blink_scroll_lock);

    core::ProfileWriteString(ProfileSection::Common, "Language", "German", false);
    core::SetUiLanguage(core::kLangGerman);
    core::ProfileWriteInt(ProfileSection::Common, "ConvertLatin", 1, false);
    D d;
    ASSERT_EQ(Run<D>(d,
                     [](D& w) {
                         EXPECT_EQ(w.GetCheck(D::kGerman), 1);
                         EXPECT_TRUE(w.IsVisible(D::kConvertLatin));
                         EXPECT_EQ(w.GetCheck(D::kConvertLatin), 1);
                         w.Click(D::kOk);
                     }),
              ui::kIdOk);
    EXPECT_EQ(Value("Common", "ConvertLatin"), "1");
    EXPECT_EQ(Value("Common", "Language"), "German");
    core::SetUiLanguage(core::kLangEnglish);
}

TEST_F(DisplayPrefs, ColoursFollowTheSlidersLiveAndCancelRestoresEverything)
{
    core::ProfileWriteInt(ProfileSection::Colors, "TextLineDist", 20, false);
    core::ProfileWriteString(ProfileSection::Colors, "TextColor", "12345", false);
    core::LoadColorSettings();
    reader::LoadSubjectRules();  // builds and saves the two samples
    const std::string ini = testsupport::ReadFileText(Ini());
    const std::string rules = testsupport::ReadFileText(m_dir / "subcol.cfg");
    using D = reader::CColorCfgDlg;
    D d;
    ASSERT_EQ(Run<D>(d,
                     [](D& w) {
                         EXPECT_EQ(ui::TrackBar(w, D::kTextSlider).Pos(), 20);
                         EXPECT_EQ(ui::TrackBar(w, D::kTextSlider).High(), 30);
                         EXPECT_TRUE(w.TimerActive(D::kTimer));
                         EXPECT_EQ(ui::ListBox(w, D::kSampleList).Count(), 15);
                         ui::TrackBar(w, D::kTextSlider).Drag(25);
                         ui::TrackBar(w, D::kSubjSlider).Drag(10);
                         w.FireTimer(D::kTimer);
                         EXPECT_EQ(core::CurrentColorSettings().text_line_dist, 25);  // what the main window draws
                         EXPECT_EQ(core::CurrentColorSettings().subj_line_dist, 10);
                         EXPECT_EQ(ui::ListBox(w, D::kSampleList).ItemHeight(), 25);
                         ui::testing::QueueColorAnswer(0x0000FFu);
                         w.Click(D::kTextColor);
                         EXPECT_EQ(core::CurrentColorSettings().text_color, 0x0000FFu);
                         w.SetText(D::kRuleText, "Re:?");
                         w.SetText(D::kRuleColor, "H000000ff");
                         w.Click(D::kAdd);
                         EXPECT_EQ(reader::SubjectRules().GetCount(), 3);
                         // An attribute line is drawn while the dialog is open.
                         EXPECT_EQ(core::CurrentEditorSettings().show_attributes, 1);
                         w.Click(D::kCancel);
                     }),
              ui::kIdCancel);
    EXPECT_EQ(testsupport::ReadFileText(Ini()), ini);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "subcol.cfg"), rules);
    EXPECT_EQ(core::CurrentColorSettings().text_line_dist, 20);
    EXPECT_EQ(core::CurrentColorSettings().subj_line_dist, 14);
    EXPECT_EQ(core::CurrentColorSettings().text_color, 12345u);
    EXPECT_EQ(reader::SubjectRules().GetCount(), 2);
}

TEST_F(DisplayPrefs, ColoursSaveTheirKeysAndRulesAndKeepTheSamples)
{
    core::ProfileWriteInt(ProfileSection::Editor, "ShowAttributes", 0, false);
    core::LoadEditorSettings();
    reader::LoadSubjectRules();
    using D = reader::CColorCfgDlg;
    D d;
    ASSERT_EQ(Run<D>(d,
                     [](D& w) {
                         EXPECT_EQ(core::CurrentEditorSettings().show_attributes, 1);
                         for (const int row : {-1, 0, 1}) {  // nothing, or a sample, selected: nothing goes
                             ui::ListBox(w, D::kRuleList).SetCurSel(row);
                             w.Click(D::kDelete);
                         }
                         EXPECT_EQ(reader::SubjectRules().GetCount(), 2);
                         w.SetText(D::kRuleText, "Re:?");
                         w.Click(D::kIgnoreCase);
                         ui::testing::QueueColorAnswer(0x00FF0000u);
                         w.Click(D::kPickColor);
                         EXPECT_EQ(w.Text(D::kRuleColor), "H00ff0000");
                         w.Click(D::kAdd);
                         w.Click(D::kIgnoreCase);
                         w.SetText(D::kRuleText, "@");
                         w.SetText(D::kRuleColor, "H0000ff00");
                         w.Click(D::kAdd);
                         w.SetText(D::kRuleText, "doomed");
                         w.Click(D::kAdd);
                         ui::ListBox(w, D::kRuleList).SetCurSel(4);
                         w.Click(D::kDelete);
                         w.Click(D::kViewOem);
                         ui::TrackBar(w, D::kSubjSlider).Drag(18);
                         w.Click(D::kSave);  // takes the slider without waiting for the timer
                     }),
              ui::kIdOk);
    EXPECT_EQ(core::CurrentEditorSettings().show_attributes, 0);  // put back
    EXPECT_TRUE(reader::CurrentReaderSwitches().view_oem);
    core::CConfigList stored;
    ASSERT_EQ(stored.LoadList("subcol.cfg", 0), 1);
    ASSERT_EQ(stored.GetCount(), 4);
    EXPECT_EQ(stored.GetAt(2), "\tRe:?\tign.\tH00ff0000\t\t\t");
    EXPECT_EQ(stored.GetAt(3), "\t@\t\tH0000ff00\t\t\t");
    // The first matching rule colours a line; "ign." folds by bit 0x20, "@" without it matches only itself.
    EXPECT_EQ(reader::SubjectRuleColor(stored, " \tIvan\tAll\tRE: x"), 0x00FF0000u);
    EXPECT_EQ(reader::SubjectRuleColor(stored, " \ta@b\tAll\tre: x"), 0x00FF0000u);
    EXPECT_EQ(reader::SubjectRuleColor(stored, " \ta@b\tAll\tHello"), 0x0000FF00u);
    EXPECT_FALSE(reader::SubjectRuleColor(stored, " \ta`b\tAll\tHello").has_value());
    if (!testsupport::RequirePeer("crudini"))
        return;
    EXPECT_EQ(Keys("Colors"),
              (std::vector<std::string>{"BoldColor", "EvenColor", "KludgeColor", "NestColor", "OddColor", "OriginColor",
                                        "SubjBgrColor", "SubjColor", "SubjLineDist", "TextBgrColor", "TextColor",
                                        "TextLineDist", "ViewOem", "WriteEditSize"}));
    EXPECT_EQ(Value("Colors", "SubjLineDist"), "18");
    EXPECT_EQ(Value("Colors", "ViewOem"), "1");
    EXPECT_EQ(Value("Colors", "WriteEditSize"), "900");
    EXPECT_EQ(Value("Colors", "EvenColor"), "33023");
}

TEST_F(DisplayPrefs, SubjectColumnsMoveLiveAndCancelReadsThemBack)
{
    reader::LoadSubjectColumns();
    using D = reader::CSubjectListAdjustDlg;
    {
        D d;
        ASSERT_EQ(Run<D>(d,
                         [](D& w) {
                             EXPECT_EQ(ui::TrackBar(w, D::kSubject).Pos(), 400);
                             EXPECT_EQ(ui::TrackBar(w, D::kSubject).High(), 1024);
                             ui::TrackBar(w, D::kSubject).Drag(300);
                             w.FireTimer(D::kTimer);
                             EXPECT_EQ(reader::CurrentSubjectColumns().subject, 300);
                             w.Click(D::kCancel);
                         }),
                  ui::kIdCancel);
    }
    EXPECT_EQ(reader::CurrentSubjectColumns().subject, 400);
    EXPECT_FALSE(std::filesystem::exists(Ini()));
    D d;
    ASSERT_EQ(Run<D>(d,
                     [](D& w) {
                         ui::TrackBar(w, D::kSize).Drag(700);
                         w.Click(D::kSave);
                     }),
              ui::kIdOk);
    if (!testsupport::RequirePeer("crudini"))
        return;
    EXPECT_EQ(Keys("Colors"), (std::vector<std::string>{"RecipientPos", "SizePos", "SubjectPos"}));
    EXPECT_EQ(Value("Colors", "SizePos"), "700");
    EXPECT_EQ(reader::CurrentSubjectColumns().size, 700);
}

TEST_F(DisplayPrefs, PrintDefaultFillsWithoutSavingAndSaveWritesThreeKeys)
{
    core::ProfileWriteString(ProfileSection::Print, "PrintCommand", "a2ps %s", false);
    core::ProfileWriteInt(ProfileSection::Print, "AlwaysAnsi", 0, false);
    const std::string ini = testsupport::ReadFileText(Ini());
    using D = reader::CPrintCfgDlg;
    {
        D d;
        ASSERT_EQ(Run<D>(d,
                         [](D& w) {
                             EXPECT_EQ(w.Text(D::kCommand), "a2ps %s");
                             w.Click(D::kDefault);
                             EXPECT_EQ(w.Text(D::kCommand), "lpr %s");
                             EXPECT_EQ(w.GetCheck(D::kAlwaysAnsi), 1);
                             w.Click(D::kCancel);
                         }),
                  ui::kIdCancel);
    }
    EXPECT_EQ(testsupport::ReadFileText(Ini()), ini);
    D d;
    ASSERT_EQ(Run<D>(d,
                     [](D& w) {
                         w.Click(D::kDefault);
                         w.Click(D::kBackground);
                         w.Click(D::kSave);
                     }),
              ui::kIdOk);
    if (!testsupport::RequirePeer("crudini"))
        return;
    EXPECT_EQ(Keys("Print"), (std::vector<std::string>{"AlwaysAnsi", "BackgroundPrint", "PrintCommand"}));
    EXPECT_EQ(Value("Print", "PrintCommand"), "lpr %s");
    EXPECT_EQ(Value("Print", "BackgroundPrint"), "0");
    EXPECT_EQ(Value("Print", "AlwaysAnsi"), "1");
}

}  // namespace
