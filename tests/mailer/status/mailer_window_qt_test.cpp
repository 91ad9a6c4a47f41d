// The mailer window drawn by the Qt backend off screen during a session, in English, German and Russian, with its
// queue and with its event log: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "mailer/status/mailer_status_dlg.h"
#include "mailer/status/session_status.h"
#include "platform/ui/testing.h"
#include "tests/mailer/status/mailer_window_station.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using D = mailer::CMailerStatusDlg;

class MailerWindowScreens : public statusfix::MailerWindowStation
{
protected:
    void StartUi() override { testsupport::PrepareQtScreen(); }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        MailerWindowStation::TearDown();
        testsupport::ClearQtScreen();
    }
    void Session()
    {
        mailer::MailerProgressData& p = mailer::MailerProgress();
        p.remote_info[0].Set("Boss Station (2:5020/1)");
        p.remote_info[1].Set("Ivan Petrov, Moscow");
        p.remote_info[2].Set("Mailer 1.0, 115200 baud");
        p.cost.Set("(0.35EUR)");
        p.send.status.Set("8F00AA10.WE0, 182344 bytes, 00:01:12");
        p.send.rate = 2250;
        p.send.position = 93184;
        p.send.maximum = 182344;
        p.send.percentage = 51;
        p.send.elapsed = 41;
        p.receive.status.Set("0000AB01.PKT, 2048 bytes, 00:00:01");
        p.receive.rate = 1840;
        p.receive.position = 2048;
        p.receive.maximum = 2048;
        p.receive.percentage = 100;
        p.receive.elapsed = 12;
        (void)core::SetMailerStateText("Hydra session");
        mailer::LampWord(mailer::Lamp::Outgoing1) = mailer::kLampOn;
        mailer::LampWord(mailer::Lamp::Outgoing2) = mailer::kLampOn;
    }
};

TEST_F(MailerWindowScreens, DuringASessionInThreeLanguages)
{
    ASSERT_TRUE(testsupport::QtScreenStarted());
    SetBosses({
        {"Boss Station", "2:5020/1", "+7-095-111-2233", "2:5020/1.42", "secret", ""},
        {"Second Boss", "2:5020/2", "+7-095-222-3344", "2:5020/2.42", "", ""},
    });
    m_nodes.systems[{2, 5030, 7, 0}] = {"Seven BBS", "7-095-777"};
    Put("2_5020_1", "8F00AA10.WE0");
    Put("2_5020_1", "files.req", "FILES\r\n");
    Put("2_5030_7", "xfer.fls", "/srv/a.zip\r\n");
    const struct
    {
        const char* name;
        int language;
    } languages[] = {{"english", core::kLangEnglish}, {"german", core::kLangGerman}, {"russian", core::kLangRussian}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        m_window.reset();
        D& w = Window();
        w.Localize();
        w.RebuildQueue();
        m_queue.SetSessionControls(true);
        m_queue.SetCallState(0, ">>");
        m_queue.SetSelection({0});
        Session();
        w.AddListLine("Calling 2:5020/1 (+7-095-111-2233)");
        w.AddListLine("CONNECT 115200/ARQ/V34");
        w.AddListLine("EMSI handshake complete: Hydra");
        w.RefreshStatus();
        w.UpdateIndicators(true);
        w.ShowWindow(true);
        for (const bool queue : {true, false}) {
            w.ShowQueueView(queue);
            if (!queue)
                w.ShowEventLines({"01:58:01: Enabling Events ...", "01:58:01: Event <Night poll> Status=TODO Try=0"},
                                 0);
            const std::string file = std::string("mailer_window_") + (queue ? "queue_" : "events_") + l.name + ".png";
            ASSERT_TRUE(w.SaveImage(m_dir / file));
            for (const ui::ClippedText& c : w.ClippedTexts())
                ADD_FAILURE() << file << ": clipped " << c.control_id << " '" << c.text << "'";
            int width = 0, height = 0;
            ASSERT_TRUE(testsupport::PngSize(m_dir / file, width, height));
            EXPECT_GT(width, 700);
            EXPECT_GT(height, 450);
            fs::copy_file(m_dir / file, testsupport::ScreenshotsDir() / file, fs::copy_options::overwrite_existing);
        }
        w.DestroyWindow();
    }
}

}  // namespace
