#pragma once
// The main window without a screen on a small message base (NETMAIL, LOCALMAIL and the echo area RU.FIDO), its
// services of mail processing and of the mailer replaced by recorders, for the tests of the reader's commands.
// A test writes the echo area's mails, then runs the window with a script that acts as the user.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/reading/reader_switches.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/reader/mainwnd/fake_services.h"

namespace commands_test {

namespace ui = platform::ui;
namespace ctl = reader::ctl;
using reader::CMainReaderDlg;

// OEM (CP866) bytes of a UTF-8 text, and ANSI (CP1251) bytes.
inline std::string Oem(std::string_view utf8)
{
    return platform::win::FromUtf8(utf8, platform::win::CodePage::Cp866);
}
inline std::string Ansi(std::string_view utf8)
{
    return platform::win::FromUtf8(utf8, platform::win::CodePage::Cp1251);
}

class ReaderWindowTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::ProfileWriteString(core::ProfileSection::Common, "FirstName", "Sysop", false);
        core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "Name", false);
        core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
        m_services = m_fakes.Services();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui::testing::Failures().empty()) << ui::testing::Failures().front();
        ui::testing::Reset();
        core::SetEditorSettings(core::EditorSettings{});
        reader::SetReaderSwitches(reader::ReaderSwitches{});
        platform::win::SetCodePages(platform::win::DefaultCodePages());
        fixture::MsgBaseTest::TearDown();
    }

    // The echo area RU.FIDO with these mails (its description "Russian echo"), after NETMAIL and LOCALMAIL.
    void WriteEcho(std::vector<fixture::Mail> mails, const std::vector<std::string>& texts,
                   std::vector<fixture::Area> more = {})
    {
        fixture::Area echo = fixture::MakeArea("RU.FIDO", "00000002");
        echo.description = "Russian echo";
        echo.aka = "2:5020/1.5";
        echo.total = static_cast<std::int32_t>(mails.size());
        std::vector<fixture::Area> areas = {fixture::MakeArea("NETMAIL", "00000000"),
                                            fixture::MakeArea("LOCALMAIL", "00000001"), echo};
        areas.insert(areas.end(), more.begin(), more.end());
        fixture::WriteAreaList(Base(), areas);
        for (const char* file : {"00000002.hdr", "00000002.mes"})
            std::filesystem::remove(BasePath(file));
        fixture::WriteMails(Base(), echo, std::move(mails), texts);
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }

    // A mail of the echo area, from Ivan Petrov at 2:5020/100 to All.
    static fixture::Mail EchoMail(const std::string& subject, std::uint32_t status = core::kMailRead)
    {
        fixture::Mail m;
        m.from = "Ivan Petrov";
        m.to = "All";
        m.subject = subject;
        m.date = "07 Dec 26  12:30:45";
        m.status = status;
        m.orig[0] = 2, m.orig[1] = 5020, m.orig[2] = 100;
        return m;
    }

    // Runs the main window modally; the script acts as the user and leaves through the exit path. The echo
    // area is shown first.
    int Run(const std::function<void(CMainReaderDlg&)>& script)
    {
        CMainReaderDlg window({"nosplash"}, m_services);
        ui::testing::ExpectDialog(CMainReaderDlg::kDialogKey, [&](ui::Dialog& d) {
            auto& w = static_cast<CMainReaderDlg&>(d);
            w.SelectAreaByIndex(2);
            script(w);
            w.SendCommand(ctl::kExit);
        });
        return window.DoModal();
    }

    static void SelectRow(CMainReaderDlg& w, int row) { w.SubjectRowsPort().SelectRowAndShowMail(row); }
    static int Row(CMainReaderDlg& w) { return ui::ListBox(w, ctl::kSubjectList).CurSel(); }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& box : ui::testing::BoxLog())
            out.push_back(box.text);
        return out;
    }

    mainwnd_test::FakeServiceSet m_fakes;
    mainwnd_test::Log& m_log = m_fakes.log;
    reader::MainWindowServices m_services;
    int& m_choose_area = m_fakes.choose_area;
};

}  // namespace commands_test
