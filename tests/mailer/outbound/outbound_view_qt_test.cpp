// The outbound systems view and the outbound mail view drawn by the Qt backend off screen, in English, German and
// Russian: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/outbound/outbound_mail_view_dlg.h"
#include "mailer/outbound/outbound_view_dlg.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class OutboundViewScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        const std::string boss = Outbound() + "/2_5020_1";
        fs::create_directories(boss + "/NETMAIL");
        testsupport::WriteFileText(boss + "/xfer.fls", "/srv/files/tool.zip\r\n");
        testsupport::WriteFileText(boss + "/files.req", "NODELIST\r\n");
        testsupport::WriteFileText(boss + "/65F0A1B2.TIC", "Area SOFT.LINUX\r\n");
        rawpkt::Message first;
        first.from = "Ivan Petrov";
        first.to = "Boss Sysop";
        first.subject = "\x8f\xe0\xa8\xa2\xa5\xe2, \xa1\xae\xe1\xe1!";  // CP866
        first.text = "\x01MSGID: 2:5020/1.42 1\rHello boss,\r\xae\xe2\xa2\xa5\xe2\xec \xaf\xe0\xa8\xe8\xab\xa8.\r";
        rawpkt::Message second;
        second.from = "Ivan Petrov";
        second.to = "All";
        second.subject = "Second mail";
        second.text = "Another text\r";
        testsupport::WriteFileBytes(boss + "/0000AA01.pkt", rawpkt::Packet({}, {first, second}));
        testsupport::WriteFileBytes(boss + "/0000AA02.pkt", rawpkt::Packet({}, {second}));
        testsupport::WriteFileBytes(boss + "/NETMAIL/0000AA03.pkt", rawpkt::Packet({}, {second}));
        fs::create_directories(Outbound() + "/2_5030_2");
        testsupport::WriteFileText(Outbound() + "/2_5030_2/xfer.fls", "/srv/files/a.zip\r\n");
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }
    std::string Outbound() const { return m_dir / "Outbound"; }

    testsupport::TempDir m_dir;
};

TEST_F(OutboundViewScreens, BothViewsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        mailer::COutboundViewDlg systems(Outbound());
        testsupport::ShootDialog(systems, m_dir.Str(), std::string("outbound_view_") + l.name + ".png",
                                 mailer::COutboundViewDlg::kExit, [](ui::Dialog& d) {
                                     ui::ListBox list(d, mailer::COutboundViewDlg::kSystems);
                                     for (int i = 0; i < list.Count(); ++i)
                                         if (list.Text(i).rfind("2_5020_1\t", 0) == 0)
                                             list.SetCurSel(i);
                                     d.SendNotify(mailer::COutboundViewDlg::kSystems, ui::Notify::SelChange);
                                 });
        mailer::COutboundMailViewDlg mails(Outbound() + "/2_5020_1");
        testsupport::ShootDialog(mails, m_dir.Str(), std::string("outbound_mail_view_") + l.name + ".png",
                                 mailer::COutboundMailViewDlg::kExit, [](ui::Dialog&) {});
    }
}

}  // namespace
