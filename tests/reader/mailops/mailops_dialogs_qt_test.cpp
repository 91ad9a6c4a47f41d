// The reader's mail-operation dialogs drawn by the Qt backend off screen, in English, German and Russian: PNG
// files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/mail/delayed_mail.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/user_area_order.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "reader/mailops/address_info_dlg.h"
#include "reader/mailops/area_select_dlg.h"
#include "reader/mailops/change_dest_dlg.h"
#include "reader/mailops/change_template_dlg.h"
#include "reader/mailops/choose_autosave_dlg.h"
#include "reader/mailops/crosspost_dlg.h"
#include "reader/mailops/delayed_mail_dlg.h"
#include "reader/mailops/present_again_dlg.h"
#include "reader/mailops/url_list_dlg.h"
#include "reader/mailops/xfer_files_edit_dlg.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"

namespace {

namespace ui = platform::ui;

class MailOperationScreens : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        testsupport::PrepareQtScreen();
        ASSERT_TRUE(testsupport::QtScreenStarted());
        std::vector<fixture::Area> areas;
        const char* const tags[] = {"RU.FIDONET.TODAY", "SU.GENERAL", "N5020.POINTS", "R50.SYSOP", "ASAVED:  GLOBAL"};
        int n = 2;
        for (const char* tag : tags) {
            fixture::Area a = fixture::MakeArea(tag, "0000000" + std::to_string(n++));
            a.description = std::string("Echo ") + tag;
            a.total = 120 * n;
            a.read = 100 * n;
            areas.push_back(a);
        }
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas(areas));
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        core::CurrentArea().area_index = 3;
        // Saved: the Cancel of each dialog reads the list back from its file.
        core::UserAreaOrderList().Assign({"; Fido", "SU.GENERAL\t1\t0\tGeneral", "; Local", "R50.SYSOP\t0\t0\t"});
        ASSERT_EQ(core::UserAreaOrderList().SaveList(core::kUserAreaOrderFile, 0), 1);
        testsupport::WriteFileText(BasePath("xfer.fls"), "/home/point/files/nodelist.zip\n/home/point/files/a.txt\n");
        testsupport::WriteFileText(m_dir / "headers.def", "Hello, @FFirst!\nDear @TFirst,\n");
        core::DelayedMail mail;
        mail.tag = "SU.GENERAL";
        mail.header.subject.Set("Meeting on Saturday");
        mail.header.from.Set("Ivan Petrov");
        mail.header.to.Set("All");
        mail.text = "See you\r";
        std::filesystem::create_directories(core::DelayedMailFolder());
        testsupport::WriteFileText(core::DelayedMailFolder() + "/7a000000", core::EncodeDelayedMail(mail));
    }
    void TearDown() override
    {
        core::UserAreaOrderList().RemoveAll();
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        testsupport::ClearQtScreen();
        fixture::MsgBaseTest::TearDown();
    }
    void Shoot(ui::Dialog& dialog, const std::string& file, int leave, const std::function<void(ui::Dialog&)>& fill,
               int min_width = 500, int min_height = 300)
    {
        testsupport::ShootDialog(dialog, Base(), file, leave, fill, min_width, min_height);
    }
};

TEST_F(MailOperationScreens, EveryDialogInThreeLanguages)
{
    using A = reader::CAreaSelectDlg;
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        A full;
        Shoot(full, std::string("area_select_") + l.name + ".png", A::kCancel, [](ui::Dialog&) {});
        A user;
        Shoot(user, std::string("area_select_user_") + l.name + ".png", A::kCancel,
              [](ui::Dialog& d) { d.Click(A::kUserDisplay); });
        A drop_down({0, 0, 40, 40}, 900, 4);
        Shoot(
            drop_down, std::string("area_select_drop_down_") + l.name + ".png", A::kCancel, [](ui::Dialog&) {}, 500,
            150);
        reader::CCrosspostDlg crosspost;
        Shoot(crosspost, std::string("crosspost_") + l.name + ".png", reader::CCrosspostDlg::kCancel,
              [](ui::Dialog& d) {
                  ui::ListBox(d, reader::CCrosspostDlg::kList).SetSel(1, true);
                  ui::ListBox(d, reader::CCrosspostDlg::kList).SetSel(3, true);
              });
        reader::CChooseAutosaveDlg autosave;
        Shoot(
            autosave, std::string("choose_autosave_") + l.name + ".png", reader::CChooseAutosaveDlg::kCancel,
            [](ui::Dialog& d) { d.SetText(reader::CChooseAutosaveDlg::kName, "my mails"); }, 300, 200);
        reader::CXferFilesEditDlg xfer(Base() + "/xfer.fls");
        Shoot(
            xfer, std::string("xfer_files_edit_") + l.name + ".png", reader::CXferFilesEditDlg::kCancel,
            [](ui::Dialog&) {}, 300, 200);
        reader::DestinationLine() = "\t2:5020/77\t\tMoscow Point Station\t7-095-123-4567\tsecret\t\t";
        reader::CChangeDestDlg destination;
        Shoot(
            destination, std::string("change_dest_") + l.name + ".png", reader::CChangeDestDlg::kCancel,
            [](ui::Dialog&) {}, 300, 100);
        reader::CPresentAgainDlg present;
        Shoot(
            present, std::string("present_again_") + l.name + ".png", reader::CPresentAgainDlg::kCancel,
            [](ui::Dialog&) {}, 250, 100);
        reader::CChooseSaveDlg exists("/home/point/saved/mail.txt");
        Shoot(
            exists, std::string("choose_save_") + l.name + ".png", reader::CChooseSaveDlg::kCancel, [](ui::Dialog&) {},
            250, 60);
        reader::CDelayedMailDlg delayed;
        Shoot(
            delayed, std::string("present_info_") + l.name + ".png", reader::CDelayedMailDlg::kExit, [](ui::Dialog&) {},
            500, 250);
        reader::CUrlListDlg urls({"ivan.petrov@mail.example.ru", "olga@example.org"});
        Shoot(
            urls, std::string("inadr_found_") + l.name + ".png", reader::CUrlListDlg::kCancel, [](ui::Dialog&) {}, 300,
            150);
        reader::CAddressInfoDlg info("", true);
        Shoot(
            info, std::string("info_address_") + l.name + ".png", reader::CAddressInfoDlg::kClose,
            [](ui::Dialog& d) {
                d.SetText(reader::CAddressInfoDlg::kEntry, "2:5020/1");
                d.SetText(reader::CAddressInfoDlg::kName, "Ivan Petrov");
                d.SetText(reader::CAddressInfoDlg::kBbs, "Moscow Station (7-095-111-2233)");
                d.SetText(reader::CAddressInfoDlg::kTime, "00:00-23:59");
            },
            300, 150);
        reader::CChangeTemplateDlg header(reader::CChangeTemplateDlg::kHeaderMode);
        Shoot(
            header, std::string("change_header_") + l.name + ".png", reader::CChangeTemplateDlg::kCancel,
            [](ui::Dialog&) {}, 300, 200);
    }
}

}  // namespace
