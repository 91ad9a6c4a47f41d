// The packer setup without a screen: the list from the profile, editing lines, Save and Cancel against the
// profile file, the checks of the fields with their messages, and the shipped translations.
#include "mailproc/bundles/packer_cfg_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/bundles/archive_library.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using D = mailproc::CPackerCfgDlg;

// Two packers as the profile holds them: one key per packer, ';' for TAB.
const char* const kProfile = "[Tosser]\r\n"
                             "EnableBuiltinArc=1\r\n"
                             "[Packers]\r\n"
                             "PKZIP=PKZIP;zip -j -m %f %p;unzip -o -j %f -d %p;50;4B;;;;;;;;\r\n"
                             "ARJ=ARJ;arj m -y %f %p;arj e -y %f %p;60;EA;;;;;;;;\r\n"
                             "[Common]\r\n"
                             "HideCmdWin=1\r\n";

const std::string kZipLine = "PKZIP\tzip -j -m %f %p\tunzip -o -j %f -d %p\t50\t4B\t\t\t\t\t\t\t\t";
const std::string kArjLine = "ARJ\tarj m -y %f %p\tarj e -y %f %p\t60\tEA\t\t\t\t\t\t\t\t";

class PackerCfgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        testsupport::WriteFileText(Ini(), kProfile);
        core::SetProfileFileName(Ini());
        core::LoadBasePaths(m_dir.Str());
        fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::LoadPackerTable(false);
    }
    void TearDown() override
    {
        ui::testing::Reset();
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
    }

    std::string Ini() const { return m_dir / "vesk.ini"; }

    // Runs the dialog with the script; its result.
    static int Run(std::function<void(ui::Dialog&)> script)
    {
        D dialog;
        ui::testing::ExpectDialog(D::kDialogKey, std::move(script));
        const int result = dialog.DoModal();
        EXPECT_TRUE(ui::testing::Failures().empty());
        return result;
    }

    static std::vector<std::string> Lines(ui::Dialog& d)
    {
        ui::ListBox list(d, D::kList);
        std::vector<std::string> lines;
        for (int i = 0; i < list.Count(); ++i)
            lines.push_back(list.Text(i));
        return lines;
    }

    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    }

    // Types a whole line into the edit fields.
    static void TypeFields(ui::Dialog& d, const mailproc::PackerFields& f)
    {
        d.TypeText(D::kName, f.name);
        d.TypeText(D::kPackCommand, f.pack_command);
        d.TypeText(D::kUnpackCommand, f.unpack_command);
        for (std::size_t i = 0; i < f.signature.size(); ++i)
            d.TypeText(D::kSignature0 + static_cast<int>(i), f.signature[i]);
    }

    testsupport::TempDir m_dir;
};

mailproc::PackerFields Rar()
{
    return {"RAR", "rar m -ep %f %p", "unrar-free -x %f %p", {"52", "61", "72", "21", "1A", "07", "00"}};
}

TEST(PackerFieldsCheck, Cases)
{
    struct Case
    {
        const char* what;
        mailproc::PackerFields fields;
        mailproc::PackerFieldsError want;
    };
    using E = mailproc::PackerFieldsError;
    const Case cases[] = {
        {"a whole line", Rar(), E::None},
        {"empty bytes are any byte", {"X", "x %f %p", "y %p %f", {}}, E::None},
        {"lower-case digits", {"X", "x %f %p", "y %p %f", {"4b"}}, E::NotHex},
        {"one digit", {"X", "x %f %p", "y %p %f", {"", "4"}}, E::NotHex},
        {"not a digit", {"X", "x %f %p", "y %p %f", {"G0"}}, E::NotHex},
        {"pack command without %p", {"X", "x %f", "y %p %f", {}}, E::WrongPackCommand},
        {"unpack command without %f", {"X", "x %f %p", "y %p", {}}, E::WrongUnpackCommand},
        {"bytes are checked before commands", {"X", "x", "y", {"zz"}}, E::NotHex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mailproc::CheckPackerFields(c.fields), c.want);
    }
}

TEST(PackerLineText, BytesAsTwoDigitsOrEmpty)
{
    EXPECT_EQ(mailproc::FormatPackerLine(Rar()),
              "RAR\trar m -ep %f %p\tunrar-free -x %f %p\t52\t61\t72\t21\t1A\t07\t00\t\t\t");
    // A name longer than the table holds is cut; "FF" is the table's "any byte" and shows as such.
    mailproc::PackerFields long_name{std::string(25, 'N'), "a %f %p", "b %f %p", {"FF", "0A"}};
    EXPECT_EQ(mailproc::FormatPackerLine(long_name), std::string(19, 'N') + "\ta %f %p\tb %f %p\t\t0A\t\t\t\t\t\t\t\t");
    const auto split = mailproc::SplitPackerLine("ZIP\tzip %f %p\tunzip %f %p\t50");
    EXPECT_EQ(split.unpack_command, "unzip %f %p");
    EXPECT_EQ(split.signature[0], "50");
    EXPECT_EQ(split.signature[9], "");
}

TEST_F(PackerCfgTest, OpensWithTheTableAndTheFirstLineShown)
{
    EXPECT_EQ(Run([](ui::Dialog& d) {
                  EXPECT_EQ(d.Caption(), "Packer configuration");
                  EXPECT_EQ(Lines(d), (std::vector<std::string>{kZipLine, kArjLine}));
                  EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 0);
                  EXPECT_EQ(d.FindControl(D::kList)->tab_stops, (std::vector<int>{50, 200, 900}));
                  EXPECT_EQ(d.Text(D::kName), "PKZIP");
                  EXPECT_EQ(d.Text(D::kUnpackCommand), "unzip -o -j %f -d %p");
                  EXPECT_EQ(d.Text(D::kSignature0 + 1), "4B");
                  EXPECT_EQ(d.Text(D::kSignature0 + 2), "");
                  EXPECT_EQ(d.GetCheck(D::kEnableBuiltin), 1);
                  EXPECT_FALSE(d.IsEnabled(D::kEnableBuiltin));  // the archive library is not loaded
                  d.SelectItem(D::kList, 1);
                  EXPECT_EQ(d.Text(D::kPackCommand), "arj m -y %f %p");
                  EXPECT_EQ(d.Text(D::kSignature0 + 1), "EA");
                  d.Click(D::kCancel);
              }),
              ui::kIdCancel);
}

TEST_F(PackerCfgTest, AnEmptyTableIsFilledWithTheBuiltInPackers)
{
    for (int row = 0; row < core::kPackerRows; ++row)
        core::SetPackerEntry(row, "");
    Run([](ui::Dialog& d) {
        EXPECT_EQ(ui::ListBox(d, D::kList).Count(), core::kBuiltinPackers);
        EXPECT_EQ(d.Text(D::kName), "PKZIP");
        d.Click(D::kCancel);
    });
}

TEST_F(PackerCfgTest, EditsAreSavedAsTheWholeSection)
{
    EXPECT_EQ(Run([](ui::Dialog& d) {
                  d.SelectItem(D::kList, 1);
                  d.TypeText(D::kPackCommand, "arj a -y %f %p");
                  d.Click(D::kSet);  // replaces ARJ
                  TypeFields(d, Rar());
                  d.Click(D::kAdd);  // appended and selected
                  EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 2);
                  d.SelectItem(D::kList, 0);
                  d.Click(D::kDelete);  // PKZIP goes, its neighbour is shown
                  EXPECT_EQ(d.Text(D::kName), "ARJ");
                  d.Click(D::kSave);
              }),
              ui::kIdOk);
    EXPECT_EQ(testsupport::ReadFileText(Ini()),
              "[Tosser]\r\n"
              "EnableBuiltinArc=1\r\n"
              "[Packers]\r\n"
              "ARJ=ARJ;arj a -y %f %p;arj e -y %f %p;60;EA;;;;;;;;\r\n"
              "RAR=RAR;rar m -ep %f %p;unrar-free -x %f %p;52;61;72;21;1A;07;00;;;\r\n"
              "[Common]\r\n"
              "HideCmdWin=1\r\n");
    const core::PackerRows rows = core::PackerTable();  // the program's table follows the profile
    EXPECT_EQ(rows[0].packCommand, "arj a -y %f %p");
    EXPECT_EQ(rows[1].name, "RAR");
    EXPECT_EQ(rows[1].signature[6], 0x00);
    EXPECT_EQ(rows[1].signature[7], core::kAnySignatureByte);
    EXPECT_TRUE(rows[2].name.empty());
}

TEST_F(PackerCfgTest, DefaultsThenDeletingEverythingSavesNoSection)
{
    Run([](ui::Dialog& d) {
        d.Click(D::kDefault);
        EXPECT_EQ(ui::ListBox(d, D::kList).Count(), core::kBuiltinPackers);
        EXPECT_EQ(Lines(d)[1].substr(0, 4), "RAR\t");
        d.SelectItem(D::kList, core::kBuiltinPackers - 1);
        d.Click(D::kDelete);  // the last line: the one before it is shown
        EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), core::kBuiltinPackers - 2);
        while (ui::ListBox(d, D::kList).Count() > 0)
            d.Click(D::kDelete);
        EXPECT_EQ(d.Text(D::kName), "");
        d.Click(D::kSet);  // nothing selected: nothing to set
        EXPECT_EQ(ui::ListBox(d, D::kList).Count(), 0);
        d.Click(D::kSave);
    });
    EXPECT_EQ(testsupport::ReadFileText(Ini()).find("[Packers]"), std::string::npos);
}

TEST_F(PackerCfgTest, CancelLeavesTheProfileAndTheTable)
{
    core::SetPackerEntry(0, "CHANGED\tx %f %p\ty %f %p");  // as if edited in memory
    Run([](ui::Dialog& d) {
        d.Click(D::kDefault);
        d.Click(D::kEnableBuiltin);
        d.Click(D::kCancel);
    });
    EXPECT_EQ(testsupport::ReadFileText(Ini()), kProfile);
    EXPECT_EQ(core::PackerTable()[0].name, "PKZIP");  // read again from the profile
}

TEST_F(PackerCfgTest, WrongFieldsAreRefusedWithTheirMessages)
{
    Run([](ui::Dialog& d) {
        auto bad_hex = Rar();
        bad_hex.signature[3] = "2g";
        TypeFields(d, bad_hex);
        d.Click(D::kAdd);
        auto bad_unpack = Rar();
        bad_unpack.unpack_command = "unrar-free -x %f";
        TypeFields(d, bad_unpack);
        d.Click(D::kSet);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{kZipLine, kArjLine}));
        d.Click(D::kSave);
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Signature bytes must be two hexadecimal digits each.",
                              "The packer RAR has a wrong command: unrar-free -x %f\nCommands need %f and %p.",
                          }));
}

TEST_F(PackerCfgTest, AddStopsAtTwentyPackers)
{
    Run([](ui::Dialog& d) {
        for (int i = 2; i < core::kPackerRows; ++i) {
            auto f = Rar();
            f.name = 'P' + std::to_string(i);
            TypeFields(d, f);
            d.Click(D::kAdd);
        }
        EXPECT_EQ(ui::ListBox(d, D::kList).Count(), core::kPackerRows);
        EXPECT_FALSE(d.IsEnabled(D::kAdd));
        d.Click(D::kAdd);
        EXPECT_EQ(ui::ListBox(d, D::kList).Count(), core::kPackerRows);
        d.Click(D::kDelete);
        EXPECT_TRUE(d.IsEnabled(D::kAdd));
        d.Click(D::kCancel);
    });
}

TEST_F(PackerCfgTest, TheSwitchIsOfferedWhileTheArchiveLibraryIsLoaded)
{
    ASSERT_TRUE(mailproc::LoadArchiveLibrary(testsupport::BinaryDir() + "/bin/libtrelbox.so"));
    Run([](ui::Dialog& d) {
        EXPECT_TRUE(d.IsEnabled(D::kEnableBuiltin));
        d.Click(D::kEnableBuiltin);
        d.Click(D::kSave);
    });
    mailproc::FreeArchiveLibrary();
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Tosser, "EnableBuiltinArc", -1), 0);
}

TEST_F(PackerCfgTest, ShippedLanguageFileTranslatesTheDialog)
{
    const auto pages = platform::win::CurrentCodePages();
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const std::string file = testsupport::ReadFileText(testsupport::SourceDir() + "/data/lang.def");
    struct Case
    {
        int language;
        const char* caption;
        const char* check;
        const char* help;
    };
    const Case cases[] = {
        {core::kLangGerman, "Packer-Konfiguration", "Eingebauten Packer benutzen", "Hilfe"},
        {core::kLangRussian, "Настройка архиваторов", "Встроенный архиватор", "Помощь"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        core::SetLanguageTable(core::ParseLanguageSection(file, c.language).entries);
        core::SetUiLanguage(c.language);
        Run([&](ui::Dialog& d) {
            EXPECT_EQ(d.Caption(), core::AnsiText(c.caption));
            EXPECT_EQ(d.Text(D::kEnableBuiltin), core::AnsiText(c.check));
            EXPECT_EQ(d.Text(D::kHelp), core::AnsiText(c.help));
            d.Click(D::kCancel);
        });
    }
    platform::win::SetCodePages(pages);
}

}  // namespace
