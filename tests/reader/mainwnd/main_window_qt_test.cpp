// The main window on the Qt backend offscreen, in the Russian UI, on a small base with a threaded echo area
// and Russian mails. Its screenshot lands in build/*/screenshots for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "core/msgbase/area_database.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/animation.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"

namespace {

namespace ui = platform::ui;
using reader::CMainReaderDlg;
namespace ctl = reader::ctl;

std::string Oem(const char* utf8)
{
    return platform::win::FromUtf8(utf8, platform::win::CodePage::Cp866);
}

class MainWindowQt : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ASSERT_TRUE(testsupport::QtScreenStarted()) << "the Qt backend did not start";
        testsupport::PrepareQtScreen();
        for (const char* name : {"VeskMsg.def", "lang.def"})
            std::filesystem::copy_file(testsupport::SourceDir() + "/data/" + name, m_dir / name);
        using core::ProfileSection;
        core::ProfileWriteString(ProfileSection::Common, "Language", "Russian", false);
        core::ProfileWriteString(ProfileSection::Common, "FirstName", "Sergey", false);
        core::ProfileWriteString(ProfileSection::Common, "SecondName", "Orlov", false);
        core::ProfileWriteInt(ProfileSection::Common, "LeftToolbar", 1, false);
        core::ProfileWriteInt(ProfileSection::Editor, "StructDisplay", 1, false);
        core::ProfileWriteString(ProfileSection::Dialogs, CMainReaderDlg::kDialogKey,
                                 "44,0,1,-1,-1,-1,-1,40,40,1000,700", false);

        fixture::Area netmail = fixture::MakeArea("NETMAIL", "00000000");
        netmail.description = "Private Mails";
        fixture::Area echo = fixture::MakeArea("RU.FIDOGUIDE", "00000002");
        echo.description = platform::win::FromUtf8("Всё о Фидонете", platform::win::CodePage::Cp1251);
        echo.total = 7;
        echo.read = 2;
        fixture::WriteAreaList(Base(), {netmail, fixture::MakeArea("LOCALMAIL", "00000001"), echo});

        struct Line
        {
            const char* from;
            const char* to;
            const char* subject;
            std::uint32_t msgid, reply, status;
            int minutes;
        };
        const Line lines[] = {
            {"Иван Петров", "All", "Как настроить поинт?", 0x100, 0, core::kMailRead, 0},
            {"Сергей Орлов", "Иван Петров", "Re: Как настроить поинт?", 0x101, 0x100, core::kMailRead, 30},
            {"Иван Петров", "Сергей Орлов", "Re: Как настроить поинт?", 0x102, 0x101, 0, 60},
            {"Мария Соколова", "Иван Петров", "Re: Как настроить поинт?", 0x103, 0x100, 0, 90},
            {"Alex Smith", "All", "Hydra or ZModem?", 0x200, 0, 0, 120},
            {"Пётр Сидоров", "Alex Smith", "Re: Hydra or ZModem?", 0x201, 0x200, core::kMailUserMark, 150},
            {"Ольга Ким", "All", "Новый нодлист", 0x300, 0, 0, 180},
        };
        std::vector<fixture::Mail> mails;
        std::vector<std::string> texts;
        const std::int64_t start = 1'766'000'000;
        for (const Line& l : lines) {
            fixture::Mail m;
            m.from = Oem(l.from);
            m.to = Oem(l.to);
            m.subject = Oem(l.subject);
            m.msgid = l.msgid;
            m.reply = l.reply;
            m.status = l.status;
            m.created = static_cast<std::int32_t>(start + l.minutes * 60);
            m.received = m.created + 600;
            m.date = fixture::FidoDate(m.created);
            m.orig[0] = 2, m.orig[1] = 5020, m.orig[2] = 100 + static_cast<std::uint16_t>(l.minutes / 30);
            mails.push_back(m);
            texts.push_back(Oem("\x01MSGID: 2:5020/100 1a2b3c4d\rПривет, Иван!\r\r"
                                "ИП> Подскажите, как настроить поинт?\r"
                                "ИП>> Уже настроил, но тоссер молчит.\r\r"
                                "Сначала *проверь* адрес босса и /пароль/ сессии,\r"
                                "затем запусти _тоссер_ ещё раз.\r\r"
                                "С уважением, Сергей.\r\r--- Vesk/Morvane\r"
                                " * Origin: Тестовая станция (2:5020/100.5)\rSEEN-BY: 5020/1\r"));
        }
        fixture::WriteMails(Base(), echo, mails, texts);
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }
    void TearDown() override
    {
        testsupport::ClearQtScreen();
        fixture::MsgBaseTest::TearDown();
    }

    // Runs the window with the script, saves its picture under the name and keeps it in the screenshots folder.
    void Shoot(const std::string& name, const std::function<void(CMainReaderDlg&)>& script)
    {
        const std::string png = m_dir / name;
        CMainReaderDlg window({"nosplash"});
        ui::testing::ExpectDialog(CMainReaderDlg::kDialogKey, [&](ui::Dialog& d) {
            auto& w = static_cast<CMainReaderDlg&>(d);
            script(w);
            EXPECT_TRUE(w.SaveImage(png));
            w.SendCommand(ctl::kExit);
        });
        EXPECT_EQ(window.DoModal(), ui::kIdCancel);
        int width = 0, height = 0;
        ASSERT_TRUE(testsupport::PngSize(png, width, height));
        std::filesystem::copy_file(png, testsupport::ScreenshotsDir() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

}  // namespace

TEST_F(MainWindowQt, ScreenshotOfAThreadedEchoAreaWithARussianMail)
{
    const std::string png = m_dir / "main_window.png";
    CMainReaderDlg window({"nosplash"});
    ui::testing::ExpectDialog(CMainReaderDlg::kDialogKey, [&](ui::Dialog& d) {
        auto& w = static_cast<CMainReaderDlg&>(d);
        w.SelectAreaByIndex(2);
        EXPECT_EQ(w.SubjectLines().Count(), 7);
        // The thread of the first question: its answers below it, one level deeper each.
        EXPECT_EQ(w.SubjectLines().Line(2).substr(0, 3), "\t##");
        EXPECT_EQ(ui::ListBox(w, ctl::kSubjectList).CurSel(), 2);  // the first unread mail
        EXPECT_EQ(w.Text(ctl::kSubject),
                  platform::win::FromUtf8("Re: Как настроить поинт?", platform::win::CodePage::Cp1251));
        EXPECT_EQ(w.Text(ctl::kFromLabel), platform::win::FromUtf8("От:", platform::win::CodePage::Cp1251));
        EXPECT_TRUE(w.SaveImage(png));
        w.SendCommand(ctl::kExit);
    });
    EXPECT_EQ(window.DoModal(), ui::kIdCancel);
    int width = 0, height = 0;
    ASSERT_TRUE(testsupport::PngSize(png, width, height));
    EXPECT_GT(width, 600);
    EXPECT_GT(height, 400);
    std::filesystem::copy_file(png, testsupport::ScreenshotsDir() / "main_window.png",
                               std::filesystem::copy_options::overwrite_existing);
}

// The caption row with a status text in each UI language: the help key without an installed page.
TEST_F(MainWindowQt, ScreenshotsOfTheStatusTextInThreeLanguages)
{
    struct Case
    {
        const char* language;
        const char* want;  // UTF-8
    };
    const Case cases[] = {
        {"English", "No help page is installed"},
        {"German", "Es ist keine Hilfeseite installiert"},
        {"Russian", "Страница справки не установлена"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        core::ProfileWriteString(core::ProfileSection::Common, "Language", c.language, false);
        Shoot(std::string("main_window_status_") + c.language + ".png", [&](CMainReaderDlg& w) {
            w.SelectAreaByIndex(2);
            w.KeyDown({ui::key::F1, 0, ctl::kSubjectList, true});
            EXPECT_EQ(w.Text(ctl::kStatusText), platform::win::FromUtf8(c.want, platform::win::CodePage::Cp1251));
            EXPECT_TRUE(w.IsVisible(ctl::kStatusText));
            // Beside the caption, not over it.
            EXPECT_LE(w.ControlRect(ctl::kAreaCaption).right, w.ControlRect(ctl::kStatusText).left);
        });
    }
}

// The job buttons while their jobs work, in each UI language: the mailer's and the tosser's busy animations on
// a frame of their own; the purger idle. A click over a playing animation still reaches its button.
TEST_F(MainWindowQt, ScreenshotsOfTheBusyJobButtonsInThreeLanguages)
{
    for (const char* language : {"English", "German", "Russian"}) {
        SCOPED_TRACE(language);
        core::ProfileWriteString(core::ProfileSection::Common, "Language", language, false);
        Shoot(std::string("main_window_busy_") + language + ".png", [&](CMainReaderDlg& w) {
            w.SelectAreaByIndex(2);
            for (const int job : {ctl::kMailerJob, ctl::kTosserJob}) {
                reader::CIconButton* button = w.Toolbar().JobButton(job);
                ASSERT_NE(button, nullptr);
                button->PlayAnimation(0, -1, -1);
            }
            for (int i = 0; i < 3; ++i)
                (void)ui::Animation(w, ctl::kMailerBusy).Step();
            for (int i = 0; i < 7; ++i)
                (void)ui::Animation(w, ctl::kTosserBusy).Step();
            EXPECT_EQ(ui::Animation(w, ctl::kMailerBusy).CurrentFrame(), 3);
            // The point in the middle of the mailer button hits the button, not the animation over it.
            const QWidget* client = nullptr;
            const QWidget* mailer = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QWidget* child : top->findChildren<QWidget*>())
                    if (child->property("vesk_control_id").toInt() == ctl::kMailerJob && child->isVisible()) {
                        mailer = child;
                        client = child->parentWidget();
                    }
            ASSERT_NE(mailer, nullptr);
            EXPECT_EQ(client->childAt(mailer->geometry().center()), mailer);
        });
    }
}
