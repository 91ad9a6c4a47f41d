// The trashcan filter, the sound setup and the browser start: their rules as tables, and each dialog driven
// without a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "core/catalog/catalog_boxes.h"
#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/sound/sound_events.h"
#include "mailer/setup/external_browser_dlg.h"
#include "mailer/setup/sound_cfg_dlg.h"
#include "mailer/setup/trash_filter_dlg.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/process.h"
#include "platform/win/sound_player.h"
#include "tests/support/dialog_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class RecordingSound : public platform::win::SoundOutput
{
public:
    bool Play(const std::string& path, bool) override
    {
        played.push_back(path);
        return true;
    }
    void Stop() override { ++stops; }
    std::vector<std::string> played;
    int stops = 0;
};

class SetupDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\nBasePath=" + m_dir.Str() + "\r\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetSoundOutput(&m_sound);
    }
    void TearDown() override
    {
        core::SetSoundOutput(nullptr);
        core::SetUiLanguage(core::kLangEnglish);
        ui::testing::Reset();
    }
    bool Shown(std::string_view key)
    {
        std::string full_key, text;
        if (!core::BuildMessageText(key, {}, full_key, text))
            return false;
        for (const auto& box : ui::testing::BoxLog())
            if (box.text == text)
                return true;
        return false;
    }

    testsupport::TempDir m_dir;
    RecordingSound m_sound;
};

TEST(TrashRuleLine, Cases)
{
    using mailer::TrashRuleResult;
    struct Case
    {
        int language;
        const char* text;
        int flags;
        TrashRuleResult result;
        std::string line;
    };
    const Case cases[] = {
        {core::kLangEnglish, "spammer", 1 | 4, TrashRuleResult::Made, "spammer\tFROM SUBJECT \t5\t*"},
        {core::kLangEnglish, "ad", 2, TrashRuleResult::Made, "ad\tTO \t2\t*"},
        {core::kLangRussian, "ad", 7, TrashRuleResult::Made, "ad\t" + core::AnsiText("ОТ КОМУ ТЕМА ") + "\t7\t*"},
        {core::kLangEnglish, "x", 1, TrashRuleResult::TooShort, ""},
        {core::kLangEnglish, "spam", 0, TrashRuleResult::NoPart, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        core::SetUiLanguage(c.language);
        std::string line;
        EXPECT_EQ(mailer::MakeTrashRuleLine(c.text, c.flags, "*", line), c.result);
        EXPECT_EQ(line, c.line);
    }
    core::SetUiLanguage(core::kLangEnglish);
}

TEST_F(SetupDialogs, TrashFilterShowsAddsDeletesAndSavesRules)
{
    using D = mailer::CTrashFilterDlg;
    testsupport::WriteFileText(m_dir / "twitfilt.cfg", "");
    core::CConfigList rules;
    rules.AddTail("Bad Guy\tFROM TO \t3\tFIDO.*");
    ASSERT_EQ(rules.SaveList(mailer::kTrashFilterFile, 0), 1);
    D dialog;
    EXPECT_EQ(testsupport::RunScripted(dialog,
                                       [&](ui::Dialog& d) {
                                           ASSERT_EQ(testsupport::ListItems(d, D::kRules).size(), 1u);
                                           testsupport::SelectItem(d, D::kRules, 0);
                                           EXPECT_EQ(d.Text(D::kText), "Bad Guy");
                                           EXPECT_EQ(d.Text(D::kAreas), "FIDO.*");
                                           EXPECT_EQ(d.GetCheck(D::kFrom), 1);
                                           EXPECT_EQ(d.GetCheck(D::kTo), 1);
                                           EXPECT_EQ(d.GetCheck(D::kSubject), 0);
                                           d.SetText(D::kText, "x");
                                           d.Click(D::kAdd);  // too short: nothing, no message
                                           EXPECT_TRUE(ui::testing::BoxLog().empty());
                                           d.SetText(D::kText, "free money");
                                           d.SetText(D::kAreas, "*");
                                           for (const int id : {D::kFrom, D::kTo, D::kSubject})
                                               d.SetCheck(id, 0);
                                           d.Click(D::kAdd);
                                           EXPECT_TRUE(Shown("E_ATLOGBMBS"));
                                           d.SetCheck(D::kSubject, 1);
                                           d.Click(D::kAdd);
                                           EXPECT_EQ(testsupport::ListItems(d, D::kRules).size(), 2u);
                                           testsupport::SelectItem(d, D::kRules, 0);
                                           d.Click(D::kDelete);
                                           d.Click(D::kSave);
                                       }),
              D::kSave);
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList(mailer::kTrashFilterFile, 0), 1);
    EXPECT_EQ(saved.Items(), std::vector<std::string>{"free money\tSUBJECT \t4\t*"});
}

TEST_F(SetupDialogs, SoundSetupSetsTestsAndSavesTheEvents)
{
    using D = mailer::CSoundCfgDlg;
    EXPECT_EQ(mailer::SoundEventLine("MAIL_TO_ME", ""), "MAIL_TO_ME\tNONE");
    core::LoadSoundEvents(core::SoundEventTable(), true);
    const std::string wave = m_dir / "start.wav";
    testsupport::WriteFileText(wave, "RIFF");
    D dialog;
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        const auto items = testsupport::ListItems(d, D::kEvents);
        ASSERT_EQ(items.size(), 22u);
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
        EXPECT_EQ(items[0], "APPLICATION_END\tNONE");
        testsupport::SelectItem(d, D::kEvents, 1);  // APPLICATION_START
        d.SetText(D::kFile, wave);
        d.Click(D::kSet);
        EXPECT_EQ(testsupport::ListItems(d, D::kEvents)[1], "APPLICATION_START\t" + wave);
        EXPECT_EQ(ui::ListBox(d, D::kEvents).CurSel(), 1);
        d.Click(D::kTest);
        d.Click(D::kStop);
        testsupport::SelectItem(d, D::kEvents, 0);
        d.SetText(D::kFile, "");
        d.Click(D::kSet);
        EXPECT_EQ(testsupport::ListItems(d, D::kEvents)[0], "APPLICATION_END\tNONE");
        d.Click(D::kSave);
    });
    EXPECT_EQ(m_sound.played, std::vector<std::string>{wave});
    EXPECT_GE(m_sound.stops, 1);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Sounds, "APPLICATION_START", ""), wave);

    // Cancel forgets what was set since the last save.
    D again;
    testsupport::RunScripted(again, [&](ui::Dialog& d) {
        testsupport::SelectItem(d, D::kEvents, 1);
        d.SetText(D::kFile, "/tmp/other.wav");
        d.Click(D::kSet);
        d.Click(D::kCancel);
    });
    core::CConfigList& table = core::SoundEventTable();
    EXPECT_EQ(table.GetAt(core::FindSoundEventLine(table, "APPLICATION_START")), "APPLICATION_START\t" + wave);
}

TEST(BrowserStart, StartLinesAndArguments)
{
    struct Case
    {
        const char* program;
        const char* resource;
        const char* line;
    };
    const Case cases[] = {
        {"firefox %1 -new-tab", "http://example.org/", "firefox http://example.org/ -new-tab"},
        {"browser", "http://example.org/", "browser"},
        {"", "www.example.org", "xdg-open www.example.org"},
        {"b %1 %1", "ftp://x", "b ftp://x %1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(mailer::BrowserStartLine(c.program, c.resource), c.line);
    }
    const std::string odd = "http://example.org/a b?\"q\";rm -rf $HOME";
    EXPECT_EQ(mailer::BrowserArguments("\"/opt/my browser/run\" --url=%1 -x", odd),
              (std::vector<std::string>{"/opt/my browser/run", "--url=" + odd, "-x"}));
    EXPECT_EQ(mailer::BrowserArguments("", "mailto:a@b.c"), (std::vector<std::string>{"xdg-open", "mailto:a@b.c"}));

    for (const char* good : {"http://a.b/", "HTTPS://a.b", "ftp://a.b", "mailto:x@y.z", "www.a.b", "ftp.a.b"})
        EXPECT_TRUE(mailer::BrowsableResource(good)) << good;
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "-remote", "www.", "data:text/html,x", ""})
        EXPECT_FALSE(mailer::BrowsableResource(bad)) << bad;
}

TEST_F(SetupDialogs, AResourceReachesTheProgramAsOneArgument)
{
    const std::string script = m_dir / "record.sh";
    testsupport::WriteFileText(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.out\"\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    const std::string resource = "http://example.org/a b?\"q\";echo 'x' $HOME";
    platform::win::ProcessOptions options;
    options.argv = mailer::BrowserArguments(script + " %1", resource);
    const auto result = platform::win::RunProcess(options);
    ASSERT_EQ(result.exit_code, 0);
    EXPECT_EQ(testsupport::ReadFileText(script + ".out"), "1\n" + resource + "\n");
}

TEST_F(SetupDialogs, BrowserDialogSavesTheProgramAndRefusesLocalResources)
{
    using D = mailer::CExternalBrowserDlg;
    D dialog({"file:///etc/passwd", "http://example.org/"});
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(testsupport::ListItems(d, D::kResources).size(), 2u);
        d.SetText(D::kProgram, "");
        d.Click(D::kSave);
        EXPECT_TRUE(Shown("E_YEBSIE"));
        d.SetText(D::kProgram, "netscape -remote");
        d.Click(D::kSave);
        EXPECT_TRUE(Shown("W_NOPOSP"));
        EXPECT_EQ(d.Text(D::kNotice), "Saved");
        d.FireTimer(D::kNoticeTimer);
        EXPECT_EQ(d.Text(D::kNotice), "");
        d.SetText(D::kProgram, "true %1");
        d.Click(D::kSave);
        testsupport::SelectItem(d, D::kResources, 0);
        EXPECT_EQ(d.Text(D::kStart), "true file:///etc/passwd");
        d.Click(D::kExecute);  // refused: the dialog stays
        EXPECT_TRUE(Shown("E_STEBFA"));
        d.Click(D::kCancel);
    });
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList(mailer::kBrowserFile, 0), 1);
    EXPECT_EQ(saved.Items(), std::vector<std::string>{"true %1"});

    D second({"http://example.org/"});
    EXPECT_EQ(testsupport::RunScripted(second,
                                       [&](ui::Dialog& d) {
                                           EXPECT_EQ(d.Text(D::kProgram), "true %1");
                                           EXPECT_EQ(d.Text(D::kStart), "true   ");
                                           d.Click(D::kExecute);  // nothing chosen: a beep
                                           EXPECT_EQ(ui::testing::BeepCount(), 1);
                                           testsupport::SelectItem(d, D::kResources, 0);
                                           d.Click(D::kExecute);
                                       }),
              D::kExecute);
}

}  // namespace
