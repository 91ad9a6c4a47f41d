// The bad-transfer list, the call histories and the poll dialog drawn by the Qt backend off screen, in English,
// German and Russian: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/transfer/bad_xfer_dlg.h"
#include "mailer/transfer/bad_xfer_log.h"
#include "mailer/transfer/call_history.h"
#include "mailer/transfer/call_history_dlg.h"
#include "mailer/transfer/poll_dlg.h"
#include "platform/ui/testing.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class TransferDialogScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        fs::create_directories(m_dir / "Inbound/TEMP");
        testsupport::WriteFileText(m_dir / "Inbound/TEMP/BAD-XFER.000", "x");
        testsupport::WriteFileText(m_dir / "Inbound/TEMP/BAD-XFER.001", "x");
        testsupport::WriteFileText(mailer::BadXferLogPath(), "B2A.BIN BAD-XFER.000 200000 15314302126 0\n"
                                                             "0A1B2C3D.MO0 BAD-XFER.001 1572864 15314302200 1\n");
        mailer::RemoteSessionData remote;
        remote.main_aka = {2, 5020, 1, 0};
        remote.sysop = "Ivan Petrov";
        remote.phone = "7-095-123-4567";
        remote.location = "Moscow";
        for (int i = 0; i < 12; ++i) {
            mailer::CallHistoryRecord r =
                mailer::MakeHistoryRecord(remote, 1780000000 + i * 3600, 1780000000 + i * 3600 + 95);
            r.charge = 0.35 * i;
            ASSERT_EQ(mailer::AppendCallHistory(false, r), 1);
        }
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }
    void Language(int language) { testsupport::UseLanguage(language); }
    // The transfer dialogs are smaller than most: larger than 300 x 100 pixels.
    void Shoot(ui::Dialog& dialog, const std::string& file, int leave, const std::function<void(ui::Dialog&)>& fill)
    {
        testsupport::ShootDialog(dialog, m_dir.Str(), file, leave, fill, 300, 100);
    }

    testsupport::TempDir m_dir;
};

TEST_F(TransferDialogScreens, ThreeDialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        Language(l.language);
        mailer::CBadXferDlg bad;
        Shoot(bad, std::string("badxfer_") + l.name + ".png", mailer::CBadXferDlg::kClose, [](ui::Dialog&) {});
        mailer::CCallHistoryDlg history;
        Shoot(history, std::string("call_history_") + l.name + ".png", mailer::CCallHistoryDlg::kExit,
              [](ui::Dialog& d) { d.Click(mailer::CCallHistoryDlg::kOutgoing); });
        mailer::CPollDlg poll;
        Shoot(poll, std::string("poll_") + l.name + ".png", mailer::CPollDlg::kCancel,
              [](ui::Dialog& d) { d.SetText(mailer::CPollDlg::kSystem, "2:5030/7"); });
    }
}

}  // namespace
