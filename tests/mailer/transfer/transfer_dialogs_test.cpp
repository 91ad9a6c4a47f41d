// The bad-transfer list, the call histories and the poll dialog without a screen: what they show, what their
// buttons do with the files, and their messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailer/transfer/bad_xfer_dlg.h"
#include "mailer/transfer/bad_xfer_log.h"
#include "mailer/transfer/call_history.h"
#include "mailer/transfer/call_history_dlg.h"
#include "mailer/transfer/poll_dlg.h"
#include "mailer/transfer/transfer_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/mailproc/inbound/station_fixture.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class TransferDialogs : public stationfix::StationTest
{
protected:
    template <class Dialog> int Run(Dialog& dialog, std::function<void(ui::Dialog&)> script)
    {
        ui::testing::ExpectDialog(dialog.Key(), std::move(script));
        return dialog.DoModal();
    }
    std::string Temp() const { return Inbound() + "/TEMP"; }
};

TEST(BadXferFields, EditedFieldsMakeAnEntryOrNone)
{
    mailer::BadXferEntry e;
    ASSERT_TRUE(mailer::BadXferEntryFromFields(" A.ZIP ", "BAD-XFER.003", "100", "777", "2", e));
    EXPECT_EQ(mailer::BadXferRowText(e), "A.ZIP\tBAD-XFER.003\t100\t777\t2");
    const char* const bad[][5] = {
        {"A ZIP", "BAD-XFER.003", "100", "777", "2"},  // a blank would split the line
        {"A.ZIP", "../BAD", "100", "777", "2"},       {"A.ZIP", "BAD-XFER.003", "1e3", "777", "2"},
        {"A.ZIP", "BAD-XFER.003", "100", "778", "2"}, {"A.ZIP", "BAD-XFER.003", "100", "777", ""},
    };
    for (const auto& f : bad) {
        SCOPED_TRACE(f[0] + std::string(" ") + f[1] + " " + f[2] + " " + f[3] + " " + f[4]);
        EXPECT_FALSE(mailer::BadXferEntryFromFields(f[0], f[1], f[2], f[3], f[4], e));
    }
}

TEST_F(TransferDialogs, TheBadXferListSetsAndDeletes)
{
    using D = mailer::CBadXferDlg;
    fs::create_directories(Temp());
    testsupport::WriteFileText(Temp() + "/BAD-XFER.000", "part one");
    testsupport::WriteFileText(Temp() + "/BAD-XFER.001", "part two");
    testsupport::WriteFileText(mailer::BadXferLogPath(), "B2A.BIN BAD-XFER.000 200000 15314302126 0\n"
                                                         "NODES.Z07 BAD-XFER.001 5000 1 0\n");
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      ui::ListView list(d, D::kList);
                      ASSERT_EQ(list.Count(), 2);
                      EXPECT_EQ(list.ColumnTitle(1), "Bad Name");
                      EXPECT_EQ(list.ItemText(0, 3), "15314302126");
                      EXPECT_EQ(d.Text(D::kRealName), "B2A.BIN");  // the first line is shown
                      list.SetSelected(0, false);
                      list.SetSelected(1, true);
                      d.SendNotify(D::kList, ui::Notify::SelChange);
                      EXPECT_EQ(d.Text(D::kBadName), "BAD-XFER.001");
                      EXPECT_EQ(d.Text(D::kSize), "5000");
                      EXPECT_EQ(d.Text(D::kTime), "1");

                      d.SetText(D::kStatus, "2");  // skip it from now on
                      d.SetText(D::kTime, "17");
                      d.Click(D::kSet);
                      EXPECT_EQ(testsupport::ReadFileText(mailer::BadXferLogPath()),
                                "B2A.BIN BAD-XFER.000 200000 15314302126 0\nNODES.Z07 BAD-XFER.001 5000 17 2\n");
                      EXPECT_EQ(ui::ListView(d, D::kList).ItemText(1, 4), "2");

                      d.SetText(D::kSize, "lots");
                      d.Click(D::kSet);
                      EXPECT_TRUE(Shown("E_BADXFERVALUES"));
                      EXPECT_NE(testsupport::ReadFileText(mailer::BadXferLogPath()).find("5000 17 2"),
                                std::string::npos);

                      ui::ListView(d, D::kList).SetSelected(1, false);
                      ui::ListView(d, D::kList).SetSelected(0, true);
                      d.SendNotify(D::kList, ui::Notify::SelChange);
                      d.Click(D::kDelete);
                      EXPECT_EQ(ui::ListView(d, D::kList).Count(), 1);
                      d.Click(D::kClose);
                  }),
              ui::kIdCancel);
    EXPECT_FALSE(fs::exists(Temp() + "/BAD-XFER.000"));
    EXPECT_TRUE(fs::exists(Temp() + "/BAD-XFER.001"));
    EXPECT_EQ(testsupport::ReadFileText(mailer::BadXferLogPath()), "NODES.Z07 BAD-XFER.001 5000 17 2\n");
}

TEST_F(TransferDialogs, TheCallHistoriesShowTheLastCall)
{
    using D = mailer::CCallHistoryDlg;
    mailer::CallHistoryRecord r;
    r.main_aka = {2, 5020, 1, 0};
    r.sysop = "Boss";
    for (int i = 1; i <= 3; ++i) {
        r.duration_seconds = i;
        ASSERT_EQ(mailer::AppendCallHistory(true, r), 1);
    }
    r.charge = 0.5;
    ASSERT_EQ(mailer::AppendCallHistory(false, r), 1);
    D dialog;
    Run(dialog, [&](ui::Dialog& d) {
        ui::ListBox list(d, D::kList);
        EXPECT_EQ(list.Count(), 0);  // nothing until a button is pressed
        d.Click(D::kIncoming);
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list.CurSel(), 2);
        EXPECT_TRUE(list.Text(2).ends_with("\t00:00:03")) << list.Text(2);
        d.Click(D::kOutgoing);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_TRUE(list.Text(0).ends_with("\t(=0.50)"));
        d.Click(D::kExit);
    });
    EXPECT_NE(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_INOUT_HIST", ""), "");
}

TEST_F(TransferDialogs, APollGetsAnOutboundFolderWithAnEmptyPacket)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    using D = mailer::CPollDlg;
    SetBosses({{"Boss", "2:5020/1", "", "", "2:5020/1.42"}});
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      d.SetText(D::kSystem, " 2:5030/7 ");
                      d.Click(D::kOk);
                  }),
              ui::kIdOk);
    const std::string folder = Outbound() + "/2_5030_7";
    ASSERT_TRUE(fs::is_directory(folder));
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().size(), 8u);  // "%08X", no extension
    const auto r =
        testsupport::RunPeer({"python3", "-c",
                              "import struct,sys\n"
                              "b=open(sys.argv[1],'rb').read()\n"
                              "on,dn=struct.unpack_from('<HH',b,0); onet,dnet=struct.unpack_from('<HH',b,20)\n"
                              "oz,dz,op,dp=struct.unpack_from('<HHHH',b,46)\n"
                              "print(len(b), '%d:%d/%d.%d %d:%d/%d.%d' % (oz,onet,on,op,dz,dnet,dn,dp), "
                              "b[26:34]==bytes(8), b[58:]==bytes(2))\n",
                              files[0].string()});
    EXPECT_EQ(r.output, "60 2:5020/1.42 2:5030/7.0 True True\n");

    // The folder exists now: a second poll says so and writes nothing.
    D again;
    Run(again, [&](ui::Dialog& d) {
        d.SetText(D::kSystem, "2:5030/7");
        d.Click(D::kOk);
        EXPECT_TRUE(Shown("M_PSAE", "2:5030/7"));
        d.SetText(D::kSystem, "Nobody Known");
        d.Click(D::kOk);
        EXPECT_TRUE(Shown("W_NOFSFIM"));
        d.Click(D::kCancel);
    });
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

// Registered, the menus' keys open the three dialogs in place of their stand-ins.
TEST_F(TransferDialogs, TheMenusOpenTheThreeDialogs)
{
    core::DialogRegistry& dialogs = mailer::MailerDialogs();
    mailer::RegisterTransferDialogs();
    const std::pair<const char*, const char*> keys[] = {
        {mailer::kBadTransfers, mailer::CBadXferDlg::kDialogKey},
        {mailer::kCallHistory, mailer::CCallHistoryDlg::kDialogKey},
        {mailer::kManualPoll, mailer::CPollDlg::kDialogKey},
    };
    for (const auto& [key, dialog] : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(dialogs.Offers(key));
        bool opened = false;
        ui::testing::ExpectDialog(dialog, [&](ui::Dialog& d) {
            opened = true;
            d.EndDialog(ui::kIdCancel);
        });
        EXPECT_EQ(dialogs.Run(key), ui::kIdCancel);
        EXPECT_TRUE(opened);
        dialogs.Register(key, {});
        EXPECT_FALSE(dialogs.Offers(key));
    }
}

}  // namespace
