// The carbon copy, character conversion and kludge dialogs without a screen: "Carbons.cfg" against an
// independent writer of the list file, the checks of a conversion entry, and the kludge lists.

#include <gtest/gtest.h>

#include <ctime>

#include "core/config/program_lists.h"
#include "core/mail/kludge_lists.h"
#include "core/mail/mail_display.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "reader/mainwnd/configuration_lists.h"
#include "reader/prefs/carbon_cfg_dlg.h"
#include "reader/prefs/char_conversion_dlg.h"
#include "reader/prefs/kludges_cfg_dlg.h"
#include "tests/reader/prefs/prefs_fixture.h"

namespace {

namespace ui = platform::ui;
using core::ProfileSection;

class MailTables : public prefs_test::PrefsTest
{
protected:
    void TearDown() override
    {
        reader::StartupLists().carbon_copies.RemoveAll();
        core::CharConversionList().RemoveAll();
        prefs_test::PrefsTest::TearDown();
    }
};

// The list file written from its layout alone: a magic word, the count, INT1, INT2, the save time and its
// stamp, INT3 to INT5 (little-endian), then the lines, each ended by LF.
std::string Le32(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string ListFile(std::uint32_t time, std::int32_t int3, std::int32_t int4, const std::vector<std::string>& lines)
{
    std::string body;
    for (const std::string& line : lines)
        body += line + "\n";
    return Le32(0x54635461) + Le32(static_cast<std::uint32_t>(lines.size())) + Le32(0) + Le32(0) + Le32(time) +
           Le32((0xFFFFFFFFu - time) / 148052u + 16995u) + Le32(static_cast<std::uint32_t>(int3)) +
           Le32(static_cast<std::uint32_t>(int4)) + Le32(0) + body;
}

std::uint32_t SaveTimeOf(const std::string& file)
{
    std::uint32_t t = 0;
    for (int i = 0; i < 4; ++i)
        t |= static_cast<std::uint32_t>(static_cast<unsigned char>(file[16 + static_cast<std::size_t>(i)])) << (8 * i);
    return t;
}

TEST(CarbonRows, ColumnsAreReorderedAndBack)
{
    struct Case
    {
        const char* item;
        reader::CarbonRow row;
        const char* saved;
    };
    const Case cases[] = {
        {"IMPORTANT\tI\tLOCALMAIL\tRU.FIDO\t+",
         {"IMPORTANT", "+", "+", "LOCALMAIL", "RU.FIDO"},
         "IMPORTANT\t+\tLOCALMAIL\tRU.FIDO\t+"},                              // 'I' is read and saved as '+'
        {"Sysop\t \t\t\t ", {"Sysop", " ", " ", "", ""}, "Sysop\t \t\t\t "},  // empty target: LOCALMAIL
        {"x\t+", {"x", "+", "", "", ""}, "x\t+\t\t\t"},
        {"y\tignore", {"y", " ", "", "", ""}, "y\t \t\t\t"},  // only 'I' and '+' ignore case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(reader::CarbonRowFromItem(c.item), c.row);
        EXPECT_EQ(reader::CarbonItemFromRow(c.row), c.saved);
    }
}

TEST_F(MailTables, CarbonCopiesShowTheFileInColumnsAndSaveItInFileOrder)
{
    const std::string original = ListFile(1000000000u, 1, 0, {"IMPORTANT\tI\tLOCALMAIL\tRU.FIDO\t+"});
    testsupport::WriteFileText(m_dir / "Carbons.cfg", original);
    using D = reader::CCarbonCfgDlg;
    {
        D d;
        ASSERT_EQ(Run<D>(d,
                         [](D& w) {
                             EXPECT_EQ(w.GetCheck(D::kOwnNetmail), 1);
                             EXPECT_EQ(w.GetCheck(D::kOwnEchomail), 0);
                             ui::ListView list(w, D::kList);
                             ASSERT_EQ(list.ColumnCount(), 5);
                             EXPECT_EQ(list.ColumnTitle(2), "Not Save");
                             EXPECT_EQ(list.ColumnWidth(0), 120);
                             w.SetText(D::kSearchText, "  new rule ");
                             w.Click(D::kAdd);
                             w.Click(D::kCancel);  // the added row goes
                         }),
                  ui::kIdCancel);
    }
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "Carbons.cfg"), original);
    EXPECT_EQ(reader::StartupLists().carbon_copies.Items(),
              (std::vector<std::string>{"IMPORTANT\tI\tLOCALMAIL\tRU.FIDO\t+"}));

    D d;
    ASSERT_EQ(Run<D>(d,
                     [](D& w) {
                         ui::ListView list(w, D::kList);
                         list.SetSelected(0, true);
                         w.SendNotify(D::kList, ui::Notify::SelChange);
                         EXPECT_EQ(w.Text(D::kSearchText), "IMPORTANT");
                         EXPECT_EQ(w.GetCheck(D::kIgnoreCase), 1);
                         EXPECT_EQ(w.GetCheck(D::kNotSave), 1);
                         EXPECT_EQ(w.Text(D::kTargetArea), "LOCALMAIL");
                         EXPECT_EQ(w.Text(D::kSkipAreas), "RU.FIDO");
                         w.SetText(D::kSearchText, "  Vasya ");
                         w.Click(D::kIgnoreCase);
                         w.Click(D::kNotSave);
                         w.SetText(D::kTargetArea, "");
                         w.SetText(D::kSkipAreas, " NETMAIL ");
                         w.Click(D::kAdd);
                         w.SetText(D::kSearchText, "");  // an empty search text is taken as it is
                         w.Click(D::kAdd);
                         list.SetSelected(-1, false);
                         list.SetSelected(2, true);
                         w.Click(D::kDelete);
                         w.Click(D::kOwnEchomail);
                         w.Click(D::kSave);
                     }),
              ui::kIdOk);
    const std::string saved = testsupport::ReadFileText(m_dir / "Carbons.cfg");
    ASSERT_GE(saved.size(), 36u);
    EXPECT_EQ(saved,
              ListFile(SaveTimeOf(saved), 1, 1, {"IMPORTANT\t+\tLOCALMAIL\tRU.FIDO\t+", "Vasya\t \t\tNETMAIL\t "}));
}

TEST_F(MailTables, ConversionEntriesAreCheckedAndCancelReadsTheFileBack)
{
    testsupport::WriteFileText(m_dir / "Converts.def", "; umlauts\n\xE4\tae\n");
    ASSERT_EQ(core::CharConversionList().LoadTextList("Converts.def", 0, '\t'), 1);
    using D = reader::CCharConvDlg;
    {
        D d;
        ASSERT_EQ(Run<D>(d,
                         [](D& w) {
                             w.SetText(D::kCharacter, "\xF6");
                             w.SetText(D::kReplacement, "oe");
                             w.Click(D::kAdd);
                             EXPECT_EQ(ui::ListBox(w, D::kList).Count(), 2);
                             w.Click(D::kCancel);
                         }),
                  ui::kIdCancel);
    }
    EXPECT_EQ(core::CharConversionList().Items(), (std::vector<std::string>{"\xE4\tae"}));
    D d;
    ASSERT_EQ(Run<D>(d,
                     [](D& w) {
                         struct Try
                         {
                             const char* character;
                             std::string replacement;
                         };
                         const Try tries[] = {
                             {"ab", "x"},                     // "E_PIOCO"
                             {"\xFC", std::string(11, 'u')},  // "E_PINOMTENC"
                             {"", "x"},                       // a beep
                             {"\xFC", ""},                    // a beep
                             {"\xFC", std::string(10, 'u')},  // taken
                         };
                         for (const Try& t : tries) {
                             w.SetText(D::kCharacter, t.character);
                             w.SetText(D::kReplacement, t.replacement);
                             w.Click(D::kAdd);
                         }
                         ui::ListBox(w, D::kList).SetCurSel(0);
                         w.Click(D::kDelete);
                         w.Click(D::kDefaultOn);
                         w.Click(D::kSave);
                     }),
              ui::kIdOk);
    std::vector<std::string> texts;
    for (const auto& box : ui::testing::BoxLog())
        texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Enter only one character.",
                                               "The replacement may be at most 10 characters long."}));
    EXPECT_EQ(ui::testing::BeepCount(), 2);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "Converts.def"), "\xFC\tuuuuuuuuuu\n");
    EXPECT_EQ(core::ProfileGetInt(ProfileSection::Common, "CharConversion", 0), 1);
}

TEST_F(MailTables, KludgeNamesAddOncePerSpellingAndAnEmptyHiddenListMeansTheDefaults)
{
    core::CConfigList names;
    EXPECT_TRUE(reader::AddKludgeName(names, " X-Mailer "));
    EXPECT_FALSE(reader::AddKludgeName(names, "x-MAILER"));
    EXPECT_FALSE(reader::AddKludgeName(names, "   "));
    EXPECT_EQ(names.Items(), (std::vector<std::string>{"X-Mailer"}));

    core::ProfileWriteString(ProfileSection::Editor, "ExtraKludges", "X-Mailer;GATE", false);
    using D = reader::CKludgesCfgDlg;
    {
        D d;
        ASSERT_EQ(Run<D>(d,
                         [](D& w) {
                             EXPECT_EQ(ui::ListBox(w, D::kExtraList).Count(), 2);
                             EXPECT_EQ(ui::ListBox(w, D::kHiddenList).Count(), 13);  // the defaults
                             EXPECT_EQ(w.GetCheck(D::kHideAll), 1);
                             w.SetText(D::kExtraName, "gate");
                             w.Click(D::kAddExtra);  // there in another case
                             w.SetText(D::kExtraName, "CHRS: CP866 2");
                             w.Click(D::kAddExtra);
                             ui::ListBox(w, D::kExtraList).SetCurSel(0);
                             w.Click(D::kDeleteExtra);
                             while (ui::ListBox(w, D::kHiddenList).Count() > 0) {
                                 ui::ListBox(w, D::kHiddenList).SetCurSel(0);
                                 w.Click(D::kDeleteHidden);
                             }
                             w.Click(D::kHideSelected);
                             w.Click(D::kSave);
                         }),
                  ui::kIdOk);
    }
    EXPECT_EQ(core::ProfileGetString(ProfileSection::Editor, "ExtraKludges", "?"), "GATE;CHRS: CP866 2");
    EXPECT_EQ(core::ProfileGetString(ProfileSection::Editor, "HiddenKludges", "?"), "");
    EXPECT_EQ(core::ProfileGetInt(ProfileSection::Editor, "HiddenMode", 0), 1);
    std::string extra;
    core::BuildExtraKludges(extra, true);
    EXPECT_EQ(extra, "\x01GATE\r\n\x01"
                     "CHRS: CP866 2\r\n");
    EXPECT_TRUE(core::HiddenKludgeNames().empty());
    core::CConfigList hidden;
    core::LoadHiddenKludges(hidden, false);
    EXPECT_EQ(hidden.GetCount(), 13);

    const std::string ini = testsupport::ReadFileText(Ini());
    D d;
    ASSERT_EQ(Run<D>(d,
                     [](D& w) {
                         w.SetText(D::kHiddenName, "MSGID");
                         w.Click(D::kAddHidden);
                         w.Click(D::kCancel);
                     }),
              ui::kIdCancel);
    EXPECT_EQ(testsupport::ReadFileText(Ini()), ini);

    // Saved, the display hides the MSGID kludge in any case but keeps the REPLY one.
    D again;
    ASSERT_EQ(Run<D>(again,
                     [](D& w) {
                         EXPECT_EQ(ui::ListBox(w, D::kHiddenList).Count(), 13);  // the empty value: the defaults
                         while (ui::ListBox(w, D::kHiddenList).Count() > 0) {
                             ui::ListBox(w, D::kHiddenList).SetCurSel(0);
                             w.Click(D::kDeleteHidden);
                         }
                         w.SetText(D::kHiddenName, "MSGID");
                         w.Click(D::kAddHidden);
                         w.Click(D::kSave);
                     }),
              ui::kIdOk);
    std::string shown;
    core::PrepareMailText("\x01msgid: 2:5020/1 1\r\x01REPLY: 2:5020/2 2\rHello\r", shown);
    EXPECT_EQ(shown.find("msgid"), std::string::npos) << shown;
    EXPECT_NE(shown.find("REPLY"), std::string::npos) << shown;
    core::SetExtraKludges(core::CConfigList());
    core::SetHiddenKludges(core::CConfigList());
}

}  // namespace
