// The small mail-operation dialogs headless: the transfer list editor (the whole list, however long, rewritten
// through a file beside it; an empty edit deletes it; a failed write keeps the old list) and the choice of a
// header or footer template.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "core/address/node_info.h"
#include "core/address/node_lookup_service.h"
#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/win/file.h"
#include "reader/mailops/address_info_dlg.h"
#include "reader/mailops/change_dest_dlg.h"
#include "reader/mailops/change_template_dlg.h"
#include "reader/mailops/url_list_dlg.h"
#include "reader/mailops/xfer_files_edit_dlg.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class MailOperationDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetProfileFileName(m_dir / "vesk.ini");
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::LoadBasePaths(m_dir.Str());
    }
    void TearDown() override
    {
        platform::win::SetFileWriteHook({});
        ui::testing::Reset();
    }
    testsupport::TempDir m_dir;
};

TEST_F(MailOperationDialogs, TheTransferListIsEditedWholeAndRewrittenOrDeleted)
{
    using X = reader::CXferFilesEditDlg;
    const std::string path = m_dir / "2_5020_1_0/xfer.fls";
    std::filesystem::create_directories(m_dir / "2_5020_1_0");
    std::string long_list;
    for (int i = 0; i < 40; ++i)
        long_list += "/home/point/outbound/files/archive_number_" + std::to_string(i) + ".zip\r\n";
    ASSERT_GT(long_list.size(), 1500u);
    testsupport::WriteFileText(path, long_list);

    X keep(path);
    ui::testing::ExpectDialog(X::kDialogKey, [&](ui::Dialog& d) {
        const std::string text = d.Text(X::kFiles);
        EXPECT_EQ(text + "\r\n", long_list);  // every line, the last line end gone
        d.Click(X::kOk);
    });
    EXPECT_EQ(keep.DoModal(), ui::kIdOk);
    std::string lf_list = long_list;
    for (std::size_t at; (at = lf_list.find('\r')) != std::string::npos;)
        lf_list.erase(at, 1);
    EXPECT_EQ(testsupport::ReadFileText(path), lf_list);

    X edit(path);
    ui::testing::ExpectDialog(X::kDialogKey, [](ui::Dialog& d) {
        d.SetText(X::kFiles, "  /a/one.zip  \r\nx\r\n\r\n/b/two.txt\r tail\r\n  \r\n/c/three");
        d.Click(X::kOk);
    });
    EXPECT_EQ(edit.DoModal(), ui::kIdOk);
    EXPECT_EQ(testsupport::ReadFileText(path), "/a/one.zip\n/b/two.txt\n/c/three\n");

    // A list that cannot be written stays as it was, and so does the edit.
    platform::win::SetFileWriteHook([](const std::string&) { return ENOSPC; });
    X refused(path);
    ui::testing::ExpectDialog(X::kDialogKey, [&](ui::Dialog& d) {
        d.SetText(X::kFiles, "/d/four.zip");
        d.Click(X::kOk);
        EXPECT_TRUE(d.IsModal());
        EXPECT_EQ(d.Text(X::kFiles), "/d/four.zip");
        d.Click(X::kCancel);
    });
    EXPECT_EQ(refused.DoModal(), ui::kIdCancel);
    platform::win::SetFileWriteHook({});
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_EQ(ui::testing::BoxLog()[0].text, "Cannot create the file " + path + ".");
    EXPECT_EQ(testsupport::ReadFileText(path), "/a/one.zip\n/b/two.txt\n/c/three\n");

    X empty(path);
    ui::testing::ExpectDialog(X::kDialogKey, [](ui::Dialog& d) {
        d.SetText(X::kFiles, " \r\n-\r\n");
        d.Click(X::kOk);
    });
    EXPECT_EQ(empty.DoModal(), ui::kIdOk);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(MailOperationDialogs, ATemplateIsChosenFromTheHeadersOrTheFooters)
{
    using T = reader::CChangeTemplateDlg;
    testsupport::WriteFileText(m_dir / "headers.def", "Hello, @FFirst!\nDear @TFirst,\n");
    testsupport::WriteFileText(m_dir / "footers.def", "Bye\n");
    T header(T::kHeaderMode);
    ui::testing::ExpectDialog("IDD_CHANGE_HEADER", [](ui::Dialog& d) {
        ui::ListBox list(d, T::kList);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Text(1), "Dear @TFirst,");
        d.Click(T::kOk);  // nothing selected: nothing happens
        EXPECT_TRUE(d.IsModal());
        d.SelectItem(T::kList, 1);
        d.Click(T::kOk);
    });
    EXPECT_EQ(header.DoModal(), ui::kIdOk);
    EXPECT_EQ(reader::ChosenHeaderTemplate(), 1);
    T footer(0);
    ui::testing::ExpectDialog("IDD_CHANGE_FOOTER", [](ui::Dialog& d) {
        EXPECT_EQ(ui::ListBox(d, T::kList).Count(), 1);
        d.Click(T::kCancel);
    });
    EXPECT_EQ(footer.DoModal(), ui::kIdCancel);
    EXPECT_EQ(reader::ChosenFooterTemplate(), -1);
    EXPECT_EQ(reader::ChosenHeaderTemplate(), 1);
}

}  // namespace

namespace {

TEST_F(MailOperationDialogs, TheDestinationLineKeepsTheCallersFieldsAndTakesTheDialDataOfAnAddress)
{
    using C = reader::CChangeDestDlg;
    std::vector<std::string> fields(24, "");
    fields[0] = "Boss";
    fields[1] = "2:5020/1";
    fields[2] = "7-095-111-2233";
    std::string boss;
    for (std::size_t i = 0; i < fields.size(); ++i)
        boss += (i ? "\t" : "") + fields[i];
    core::CConfigList bosses;
    bosses.AddTail(boss);
    core::SetBossList(bosses);

    reader::DestinationLine() = "junk\t2:5020/77\tKEEP2\tOld BBS\t7-095-000\tsecret1\tKEEP6\t";
    C dialog;
    ui::testing::ExpectDialog(C::kDialogKey, [](ui::Dialog& d) {
        EXPECT_EQ(d.Text(C::kSystem), "2:5020/77 Old BBS");
        EXPECT_EQ(d.Text(C::kPhone), "#7-095-000");
        EXPECT_EQ(d.Text(C::kPassword), "secret1");
        EXPECT_NE(d.Template().controls[5].style & ui::style::Password, 0u);  // shown masked
        EXPECT_FALSE(d.IsVisible(C::kPasswordShown));
        d.Click(C::kReveal);
        EXPECT_TRUE(d.IsVisible(C::kPasswordShown));
        EXPECT_EQ(d.Text(C::kPasswordShown), "secret1");
        d.SetText(C::kPasswordShown, "newpw");
        d.Click(C::kOtherLines);  // no nodelist knows the system
        EXPECT_EQ(ui::testing::BoxLog().back().text, "No system was found.");
        d.SetText(C::kPhone, "2:9999/9");  // an address with no dial data: the phone is to be corrected
        d.Click(C::kOk);
        EXPECT_TRUE(d.IsModal());
        EXPECT_EQ(d.Focus(), C::kPhone);
        d.SetText(C::kPhone, "2:5020/1");
        d.Click(C::kOk);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(reader::DestinationLine(), "\t2:5020/77\tKEEP2\tOld BBS\t7-095-111-2233\tnewpw\tKEEP6\t");
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "veskevnt.log").find("newpw"), std::string::npos);
    core::SetBossList({});
}

}  // namespace

namespace {

// The nodelist as the address code asks it: a node, and an address-book entry.
class FakeNodelist final : public core::NodeLookupService
{
public:
    int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out) override
    {
        out = {};
        if (zone == 2 && net == 5020 && node == 1 && point == 0) {
            out.sysop = "Ivan Petrov";
            out.system = "Moscow Station";
            out.phone = "7-095-111-2233";
            out.location = "Moscow";
            out.rest = "33600,XA,CM,V34\nnext line";
        } else if (zone == 2 && net == 5020 && node == 99 && point == 0) {
            out.sysop = "Olga Book";
            out.phone = core::kAddressBookPhone;
            out.rest = core::AddressBookMark(core::UiLanguage() == core::kLangRussian);
        } else {
            return 0;
        }
        out.zone = static_cast<std::uint16_t>(zone), out.net = static_cast<std::uint16_t>(net);
        out.node = static_cast<std::uint16_t>(node), out.point = static_cast<std::uint16_t>(point);
        return 1;
    }
    int FindNodesByName(std::string_view, int& count, std::vector<core::NodeInfo>&) override { return count = 0; }
    int FindNodesBySubstring(std::string_view, int& count, std::vector<core::NodeInfo>&) override { return count = 0; }
    int FindNodesByWords(std::string_view, int& count, std::vector<core::NodeInfo>&) override { return count = 0; }
};

TEST_F(MailOperationDialogs, TheUrlListGivesTheEditedAddress)
{
    using U = reader::CUrlListDlg;
    U dialog({"ivan@mail.example.ru", "olga@example.org"});
    ui::testing::ExpectDialog(U::kDialogKey, [](ui::Dialog& d) {
        EXPECT_EQ(d.Text(U::kAddress), "ivan@mail.example.ru");  // the first, selected
        d.SelectItem(U::kList, 1);
        EXPECT_EQ(d.Text(U::kAddress), "olga@example.org");
        d.SetText(U::kAddress, "  olga.petrova@example.org ");
        d.Click(U::kUse);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(reader::ChosenInternetAddress(), "olga.petrova@example.org");
    U cancelled({"a@b.c"});
    ui::testing::ExpectDialog(U::kDialogKey, [](ui::Dialog& d) { d.Click(U::kCancel); });
    EXPECT_EQ(cancelled.DoModal(), ui::kIdCancel);
    EXPECT_EQ(reader::ChosenInternetAddress(), "");
}

TEST_F(MailOperationDialogs, AddressInfoFallsBackToTheBossAndMarksAddressBookEntries)
{
    using A = reader::CAddressInfoDlg;
    FakeNodelist nodelist;
    core::SetNodeLookupService(&nodelist);
    core::CConfigList bosses;
    bosses.AddTail("Boss\t2:5020/1\t7-095-111-2233\t\t2:5020/1.7");
    core::SetBossList(bosses);
    for (const int language : {core::kLangEnglish, core::kLangRussian}) {
        SCOPED_TRACE(language);
        core::SetUiLanguage(language);
        const std::string not_defined = core::LangText2("not defined", "не указано");
        A point("2:5020/1.7", false);
        ui::testing::ExpectDialog(A::kDialogKey, [&](ui::Dialog& d) {
            EXPECT_EQ(d.Caption(),
                      core::LangText2("Address info: (Address of boss!)", "Информация об адресе: (Адрес босса!)"));
            EXPECT_EQ(d.Text(A::kEntry), "2:5020/1");
            EXPECT_EQ(d.Text(A::kName), "Ivan Petrov");
            EXPECT_EQ(d.Text(A::kBbs), "Moscow Station (7-095-111-2233)");
            EXPECT_EQ(d.Text(A::kLocation), "Moscow");
            EXPECT_EQ(d.Text(A::kInfo), "33600,XA,CM,V34");  // cut at the line feed
            EXPECT_EQ(d.Text(A::kTime), "00:00-23:59");
            d.SetText(A::kEntry, "2:5020/99");
            d.Click(A::kSearch);
            EXPECT_EQ(d.Text(A::kName), "Olga Book");
            EXPECT_EQ(d.Text(A::kBbs), core::AddressBookMark(language == core::kLangRussian));
            EXPECT_EQ(d.Text(A::kTime), not_defined);
            d.SetText(A::kEntry, "3:333/3");  // unknown, and so is its boss: everything cleared
            d.Click(A::kSearch);
            EXPECT_EQ(d.Text(A::kName), "");
            EXPECT_EQ(d.Text(A::kTime), "");
            EXPECT_EQ(d.Caption(), "");
            d.Click(A::kClose);
        });
        EXPECT_EQ(point.DoModal(), ui::kIdCancel);
    }
    core::SetUiLanguage(core::kLangEnglish);
    core::SetNodeLookupService(nullptr);
    core::SetBossList({});
}

}  // namespace
