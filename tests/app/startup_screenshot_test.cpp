// A station set up in Russian on desktops whose locale is C.UTF-8 or en_US.UTF-8, drawn by the Qt backend off
// screen: the quick setup once Russian is chosen, "My System" with the station's name and code pages, and the main
// window on an echo area of CP866 mails. PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/point_app.h"
#include "core/msgbase/area_database.h"
#include "core/settings/base_paths.h"
#include "core/setup/quick_setup_dlg.h"
#include "core/setup/station_cfg_dlg.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
namespace fs = std::filesystem;
using Setup = core::CQuickSetupDlg;
using Station = core::CStationCfgDlg;

std::string Typed(const char* utf8)
{
    return pw::FromUtf8(utf8, pw::CurrentCodePages().ansi);
}

std::string Oem(const char* utf8)
{
    return pw::FromUtf8(utf8, pw::CodePage::Cp866);
}

class StartupScreenshot : public testsupport::QtScreenTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        m_start = pw::GetCurrentDirectory();
        m_data = m_dir / "station";
        m_locale = GetParam();
        m_shot_prefix = std::string("startup_") + (m_locale == "C.UTF-8" ? "c" : "en_us") + "_locale_";
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui::testing::Failures().empty());
        pw::SetCodePages(pw::DefaultCodePages());
        QtScreenTest::TearDown();
    }

    // A new process on the desktop: the locale's pages until the station's are read.
    void Start(const std::function<void()>& while_running)
    {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", m_locale.c_str(), 1);
        pw::SetCodePages(pw::DefaultCodePages());
        bool ran = false;
        app::CPointApp application({"-d", m_data}, testsupport::BinaryDir() + "/bin",
                                   [&](const std::vector<std::string>&) {
                                       ran = true;
                                       if (while_running)
                                           while_running();
                                       core::DbCloseAreas();
                                       core::DbCloseAreaFiles();
                                       return 1;
                                   });
        EXPECT_FALSE(application.InitInstance());
        EXPECT_EQ(application.ExitInstance(), 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(pw::GetCurrentDirectory(), m_start);
    }

    void Keep(const std::string& png, const std::string& name, int min_width, int min_height)
    {
        int width = 0, height = 0;
        ASSERT_TRUE(testsupport::PngSize(png, width, height)) << png;
        EXPECT_GT(width, min_width);
        EXPECT_GT(height, min_height);
        const auto shots = fs::path(testsupport::BinaryDir()) / "screenshots";
        fs::create_directories(shots);
        fs::copy_file(png, shots / (m_shot_prefix + name), fs::copy_options::overwrite_existing);
    }

    testsupport::TempDir m_dir;
    std::string m_data;
    std::string m_start;
    std::string m_locale;
    std::string m_shot_prefix;
};

TEST_P(StartupScreenshot, RussianStationOnAWesternDesktop)
{
    const std::string setup_png = m_dir / "setup.png";
    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [&](ui::Dialog& d) {
        d.SelectItem(Setup::kLanguage, 0);  // Russian
        d.SetText(Setup::kFirstName, Typed("Иван"));
        d.SetText(Setup::kSecondName, Typed("Петров"));
        d.SetText(Setup::kSystemName, Typed("Домашний поинт"));
        d.SetText(Setup::kLocation, Typed("Москва"));
        d.SetText(Setup::kBossSystemName, Typed("Станция босса"));
        d.SetText(Setup::kBossSysop, Typed("Павел Сидоров"));
        d.SetText(Setup::kBossAddress, "2:5020/1");
        d.SetText(Setup::kBossPhone, "7-495-1234567");
        d.SetText(Setup::kPoint, "2:5020/1.42");
        EXPECT_TRUE(d.SaveImage(setup_png));
        d.Click(ui::kIdOk);
    });
    Start({});
    Keep(setup_png, "quick_setup_ru.png", 400, 300);

    // An echo area of Russian mails in CP866, as they come in from the net.
    fixture::Area echo = fixture::MakeArea("RU.FIDOGUIDE", "00000002");
    echo.description = pw::FromUtf8("Всё о Фидонете", pw::CodePage::Cp1251);
    echo.total = 2;
    const std::string base = m_data + "/Msgbase";
    fixture::WriteAreaList(base, fixture::WithFixedAreas({echo}));
    std::vector<fixture::Mail> mails(2);
    const char* subjects[] = {"Как настроить поинт?", "Re: Как настроить поинт?"};
    const char* senders[] = {"Иван Петров", "Сергей Орлов"};
    for (int i = 0; i < 2; ++i) {
        mails[i].from = Oem(senders[i]);
        mails[i].to = Oem("Всем");
        mails[i].subject = Oem(subjects[i]);
        mails[i].created = 1'766'000'000 + i * 3600;
        mails[i].date = fixture::FidoDate(mails[i].created);
        mails[i].orig[0] = 2, mails[i].orig[1] = 5020, mails[i].orig[2] = 100;
    }
    const std::string text = Oem("Привет, Иван!\rСначала проверь адрес босса и пароль сессии.\r\r"
                                 "--- Vesk\r * Origin: Тестовая станция (2:5020/100)\r");
    fixture::WriteMails(base, echo, mails, {text, text});

    const std::string station_png = m_dir / "station.png";
    const std::string main_png = m_dir / "main.png";
    Start([&] {
        ui::testing::ExpectDialog("IDD_CFG_SYSTEM", [&](ui::Dialog& d) {
            EXPECT_EQ(d.Text(Station::kCodePages), "OEM 866, ANSI 1251");
            EXPECT_EQ(pw::ToUtf8(d.Text(Station::kSystemName), pw::CodePage::Cp1251), "Домашний поинт");
            EXPECT_TRUE(d.SaveImage(station_png));
            d.Click(ui::kIdCancel);
        });
        Station station;
        EXPECT_EQ(station.DoModal(), ui::kIdCancel);

        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        reader::CMainReaderDlg window({"nosplash"});
        ui::testing::ExpectDialog(reader::CMainReaderDlg::kDialogKey, [&](ui::Dialog& d) {
            auto& w = static_cast<reader::CMainReaderDlg&>(d);
            w.SelectAreaByIndex(2);
            EXPECT_TRUE(w.SaveImage(main_png));
            w.SendCommand(reader::ctl::kExit);
        });
        EXPECT_EQ(window.DoModal(), ui::kIdCancel);
    });
    Keep(station_png, "station_ru.png", 400, 300);
    Keep(main_png, "main_window_ru.png", 600, 400);
}

INSTANTIATE_TEST_SUITE_P(Locales, StartupScreenshot, ::testing::Values("C.UTF-8", "en_US.UTF-8"),
                         [](const auto& info) { return std::string(info.param) == "C.UTF-8" ? "C" : "EnUs"; });

}  // namespace
