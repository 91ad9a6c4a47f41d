// Presenting mails again: the question for the days (its default kept in "pragain.cfg", a text that is no number
// giving -1), the list of the mails that wait, "Import now" bringing back every mail whose time has come,
// "Delete import", and the file-exists prompt's three answers.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "core/mail/delayed_mail.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/util/path_helpers.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing.h"
#include "platform/win/clock.h"
#include "reader/mailops/delayed_mail_dlg.h"
#include "reader/mailops/present_again_dlg.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/peer.h"

namespace {

namespace ui = platform::ui;
using P = reader::CPresentAgainDlg;
using L = reader::CDelayedMailDlg;

class PresentAgain : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({fixture::MakeArea("RU.FIDO", "00000002")}));
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }
    void TearDown() override
    {
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
    // The days chosen by the script.
    static int Ask(std::function<void(ui::Dialog&)> script)
    {
        P dialog;
        ui::testing::ExpectDialog(P::kDialogKey, std::move(script));
        (void)dialog.DoModal();
        return dialog.Days();
    }
    // A delayed mail of RU.FIDO presented at `when`.
    static void Delay(std::uint32_t when, const std::string& subject)
    {
        core::DelayedMail mail;
        mail.tag = "RU.FIDO";
        mail.header.subject.Set(subject);
        mail.header.from.Set("Ivan Petrov");
        mail.header.to.Set("All");
        mail.header.date.Set("01 Dec 26  10:00:00");
        mail.text = "Text of " + subject + "\r";
        const std::string folder = core::DelayedMailFolder();
        std::filesystem::create_directories(folder);
        char name[16];
        std::snprintf(name, sizeof name, "%x", when);
        testsupport::WriteFileText(core::MakePath(folder, name), core::EncodeDelayedMail(mail));
    }
    static std::vector<std::string> Subjects()
    {
        std::vector<std::string> subjects;
        const int area = core::DbFindArea("RU.FIDO");
        int count = 0;
        EXPECT_EQ(core::DbGetHeaderCount(area, count), core::AREADB_OK);
        for (int n = 0; n < count; ++n) {
            core::MailHeader h;
            EXPECT_EQ(core::DbGetHdrByIndex(area, n, h), core::AREADB_OK);
            subjects.push_back(h.subject.Get());
        }
        return subjects;
    }
};

TEST_F(PresentAgain, TheDaysComeFromTheButtonsOrTheEditAndTheDefaultIsKept)
{
    EXPECT_EQ(Ask([](ui::Dialog& d) {
                  EXPECT_EQ(d.Text(P::kDays), "3");  // no "pragain.cfg" yet
                  d.Click(P::kUseSpecified);
              }),
              3);
    EXPECT_EQ(Ask([](ui::Dialog& d) { d.Click(P::kFiveDays); }), 5);
    EXPECT_EQ(Ask([](ui::Dialog& d) { d.Click(P::kFourteenDays); }), 14);
    EXPECT_EQ(Ask([](ui::Dialog& d) {
                  d.SetText(P::kDays, "soon");
                  d.Click(P::kUseSpecified);
              }),
              -1);
    EXPECT_EQ(Ask([](ui::Dialog& d) {
                  d.SetText(P::kDays, "7");
                  d.Click(P::kDefault);  // stored, and the dialog stays
                  EXPECT_TRUE(d.IsModal());
                  d.Click(P::kCancel);
              }),
              -1);
    core::CConfigList stored;
    ASSERT_EQ(stored.LoadList(reader::kPresentAgainFile, 0), 1);
    EXPECT_EQ(stored.INT1, 7);
    EXPECT_EQ(Ask([](ui::Dialog& d) {
                  EXPECT_EQ(d.Text(P::kDays), "7");
                  d.Click(P::kOneDay);
              }),
              1);
}

TEST_F(PresentAgain, ImportNowBringsBackEveryDueMailAndDeleteImportRemovesOne)
{
    const auto now = static_cast<std::uint32_t>(platform::win::NowSeconds());
    Delay(now - 100, "Due already");
    Delay(now + 2 * 86400 + 50, "In two days");
    Delay(now + 9 * 86400 + 50, "Next week");
    Delay(now + 20 * 86400, "Later");
    EXPECT_EQ(
        reader::DelayedMailRow(now + 2 * 86400 + 50, now, "RU.FIDO", "Ivan", "All", "Hi"),
        "3 days\tRU.FIDO\tIvan\tAll\tHi\t" + [&] {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%x", now + 2 * 86400 + 50);
            return std::string(hex);
        }());
    int reloads = 0;
    L dialog([&] { ++reloads; });
    ui::testing::ExpectDialog(L::kDialogKey, [&](ui::Dialog& d) {
        ui::ListView list(d, L::kList);
        ASSERT_EQ(list.Count(), 4);
        int two_days = -1, later = -1;
        for (int row = 0; row < list.Count(); ++row) {
            if (list.ItemText(row, 4) == "In two days")
                two_days = row;
            if (list.ItemText(row, 4) == "Later")
                later = row;
        }
        ASSERT_GE(two_days, 0);
        EXPECT_EQ(list.ItemText(two_days, 0), "3 days");
        EXPECT_EQ(list.ItemText(two_days, 1), "RU.FIDO");
        EXPECT_EQ(list.ColumnWidth(5), -1);  // the file column stays hidden
        d.SelectItem(L::kList, two_days);
        d.Click(L::kImportNow);
        EXPECT_EQ(list.Count(), 2);  // the chosen one and the one already due came back
        for (int row = 0; row < list.Count(); ++row)
            if (list.ItemText(row, 4) == "Later")
                later = row;
        d.SelectItem(L::kList, later);
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        d.Click(L::kDelete);
        EXPECT_EQ(list.Count(), 2);
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        d.Click(L::kDelete);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.ItemText(0, 4), "Next week");
        d.Click(L::kExit);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
    std::vector<std::string> subjects = Subjects();
    std::sort(subjects.begin(), subjects.end());
    EXPECT_EQ(subjects, (std::vector<std::string>{"Due already", "In two days"}));
    EXPECT_EQ(reloads, 1);
}

TEST_F(PresentAgain, TheFileExistsPromptEndsWithTheButtonPressed)
{
    using S = reader::CChooseSaveDlg;
    for (const int button : {S::kAppend, S::kOverwrite, S::kCancel}) {
        S prompt("/home/point/mail.txt");
        ui::testing::ExpectDialog(S::kDialogKey, [button](ui::Dialog& d) {
            EXPECT_EQ(d.Text(S::kPath), "/home/point/mail.txt");
            d.Click(button);
        });
        EXPECT_EQ(prompt.DoModal(), button);
    }
}

}  // namespace
