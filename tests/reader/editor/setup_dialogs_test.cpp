// The editor's setup dialogs without a screen: what they write on Save, what Cancel leaves, and their checks.

#include <gtest/gtest.h>

#include "core/config/program_lists.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "reader/editor/address_book_dlg.h"
#include "reader/editor/address_book_exchange.h"
#include "reader/editor/gate_cfg_dlg.h"
#include "reader/editor/mail_template_dlg.h"
#include "reader/editor/quick_insert.h"
#include "reader/editor/recipient_list_dlg.h"
#include "reader/editor/text_import_cfg_dlg.h"
#include "reader/editor/typing_replacements_dlg.h"
#include "tests/reader/editor/editor_fixture.h"

namespace {

namespace ui = platform::ui;

class SetupDialogs : public editor_test::EditorBaseTest
{
protected:
    std::string File(const char* name) { return testsupport::ReadFileText(m_dir / name); }
    // Runs the dialog with the script acting as the user.
    template <class D> int Run(D& dialog, std::function<void(D&)> script)
    {
        ui::testing::ExpectDialog(dialog.Key(), [&](ui::Dialog&) { script(dialog); });
        return dialog.DoModal();
    }
    static int Boxes() { return static_cast<int>(ui::testing::BoxLog().size()); }
};

TEST_F(SetupDialogs, TypingReplacements)
{
    testsupport::WriteFileText(m_dir / "TextRepl.def", "; comment\nbtw\tby the way\n");
    ASSERT_EQ(core::TypingReplacementList().LoadTextList("TextRepl.def", 0, '\t'), 1);
    using D = reader::CTypingReplacementsDlg;
    {
        D d;
        Run<D>(d, [](D& w) {
            w.SetText(D::kShort, "sig");
            w.SetText(D::kLong, "Line one\r\nLine two");
            w.Click(D::kAdd);
            w.Click(D::kCancel);  // drops the change
        });
    }
    EXPECT_EQ(core::TypingReplacementList().GetCount(), 1);
    {
        D d;
        Run<D>(d, [](D& w) {
            w.SetText(D::kShort, "x");
            w.SetText(D::kLong, std::string(1025, 'y'));
            w.Click(D::kAdd);  // "E_MTRPSO"
            w.SetText(D::kLong, "");
            w.Click(D::kAdd);  // a beep
            w.SetText(D::kShort, "sig");
            w.SetText(D::kLong, "Line one\r\nLine two");
            w.Click(D::kAdd);
            w.SelectItem(D::kList, 0);
            EXPECT_EQ(w.Text(D::kLong), "by the way");
            w.SetText(D::kLong, "by the way!");
            w.Click(D::kSet);
            w.Click(D::kSave);
        });
    }
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(ui::testing::BeepCount(), 1);
    EXPECT_EQ(File("TextRepl.def"), "btw\tby the way!\nsig\tLine one/nLine two\n");
    EXPECT_EQ(core::TypingReplacementList().GetAt(1), "sig\tLine one/nLine two");
    core::TypingReplacementList().RemoveAll();
}

TEST_F(SetupDialogs, TextImportFiles)
{
    core::ProfileWriteString(core::ProfileSection::TextImport, "Alt3", "/tmp/three.txt", false);
    using D = reader::CTextImportCfgDlg;
    D d;
    Run<D>(d, [](D& w) {
        EXPECT_EQ(w.Text(D::FileId(2)), "/tmp/three.txt");
        EXPECT_EQ(w.GetCheck(D::kDos1 + 2), 1);
        w.SetText(D::FileId(9), "/tmp/zero.txt");
        w.Click(D::kWin1 + 9);
        w.Click(D::kSave);
    });
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::TextImport, "Alt0", ""), "/tmp/zero.txt,1");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::TextImport, "Alt3", ""), "/tmp/three.txt,0");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::TextImport, "Alt5", "x"), ",0");
}

TEST_F(SetupDialogs, MailTemplates)
{
    testsupport::WriteFileText(m_dir / "headers.def", "Hello, %n!\n");
    testsupport::WriteFileText(m_dir / "footers.def", "Bye\n");
    testsupport::WriteFileText(m_dir / "origins.def", "Only origin\n");
    using D = reader::CMailTemplateDlg;
    core::CConfigList headers, footers, origins;
    {
        D d({&headers, &footers, &origins});
        Run<D>(d, [](D& w) {
            w.SelectItem(D::kOrigins.list, 0);
            w.Click(D::kOrigins.remove);
            w.Click(D::kSave);  // "E_ATLEASTONE": the dialog stays
            EXPECT_EQ(Boxes(), 1);
            w.SetText(D::kOrigins.edit, "New origin");
            w.Click(D::kOrigins.add);
            w.SetText(D::kHeaders.edit, "%s wrote:\r\n");
            w.Click(D::kHeaders.add);
            w.Click(D::kHeaders.default_quote);
            EXPECT_EQ(w.GetCheck(D::kOriginRandomNew), 1);  // 99999 by default
            w.Click(D::kOriginRandomNew);                   // off: the selected origin
            w.Click(D::kSave);
        });
    }
    EXPECT_EQ(File("headers.def"), "Hello, %n!\n%s wrote:/n\n");
    EXPECT_EQ(File("origins.def"), "New origin\n");
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Editor, "HeaderQ", -1), 1);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Editor, "OriginN", -1), 0);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Editor, "OriginQ", -1), 99999);
    EXPECT_EQ(headers.GetCount(), 2);  // the program's lists are loaded again
    EXPECT_EQ(origins.GetAt(0), "New origin");
}

TEST_F(SetupDialogs, AddressBookCancelAndPick)
{
    testsupport::WriteFileText(m_dir / "adrbook.cfg", "");
    core::CConfigList book, groups;
    book.AddTail("Ivan Petrov\t2:5020/1\t[S]=\"Hi\"\tvanya");
    book.AddTail("Anna\t2:5020/2\t\t");
    ASSERT_EQ(book.SaveList("adrbook.cfg", 0), 1);
    using D = reader::CAddressBookDlg;
    {
        D d(book, groups, "", "");
        Run<D>(d, [](D& w) {
            w.SelectItem(D::kList, 0);
            w.Click(D::kDelete);
            w.Click(D::kCancel);
        });
    }
    EXPECT_EQ(book.GetCount(), 2);
    // The file holds the entries as they were (its header's time is that of the write).
    core::CConfigList stored;
    ASSERT_EQ(stored.LoadList("adrbook.cfg", 0), 1);
    ASSERT_EQ(stored.GetCount(), 2);
    EXPECT_EQ(stored.GetAt(0), book.GetAt(0));
    EXPECT_EQ(stored.GetAt(1), book.GetAt(1));
    EXPECT_EQ(stored.GetAt(0), "Ivan Petrov\t2:5020/1\t[S]=\"Hi\"\tvanya");
    {
        D d(book, groups, "Anna", "");
        EXPECT_EQ(Run<D>(d,
                         [](D& w) {
                             EXPECT_EQ(w.Text(D::kFido), "2:5020/2");  // the entry that begins with the name is shown
                             w.SelectItem(D::kList, 0);
                             w.Click(D::kUse);
                         }),
                  ui::kIdOk);
    }
    const reader::AddressBookExchange& x = reader::AddressBookResult();
    EXPECT_TRUE(x.picked);
    EXPECT_EQ(x.name, "Ivan Petrov");
    EXPECT_EQ(x.options, "[S]=\"Hi\"");
}

TEST_F(SetupDialogs, AddressBookAndRecipientListsFollowTheirSize)
{
    core::CConfigList book, groups;
    {
        reader::CAddressBookDlg d(book, groups, "", "");
        Run<reader::CAddressBookDlg>(d, [](reader::CAddressBookDlg& w) {
            using D = reader::CAddressBookDlg;
            const ui::Rect list = w.ControlRect(D::kList), cancel = w.ControlRect(D::kCancel);
            const ui::Rect fido = w.ControlRect(D::kFido);
            const ui::Rect client = w.ClientRect();
            w.Resize(client.Width() + 100, client.Height() + 50);
            EXPECT_EQ(w.ControlRect(D::kList).Width(), list.Width() + 100);
            EXPECT_EQ(w.ControlRect(D::kList).Height(), list.Height() + 50);
            EXPECT_EQ(w.ControlRect(D::kCancel), cancel.Offset(100, 50));
            EXPECT_EQ(w.ControlRect(D::kFido), fido.Offset(0, 50));
            w.Click(D::kCancel);
        });
    }
    reader::CRecipientListDlg d(groups);
    Run<reader::CRecipientListDlg>(d, [](reader::CRecipientListDlg& w) {
        using D = reader::CRecipientListDlg;
        const ui::Rect members = w.ControlRect(D::kMembers), save = w.ControlRect(D::kSave);
        const ui::Rect client = w.ClientRect();
        w.Resize(client.Width() + 60, client.Height() + 40);
        EXPECT_EQ(w.ControlRect(D::kMembers).Width(), members.Width() + 60);
        EXPECT_EQ(w.ControlRect(D::kSave), save.Offset(60, 40));
        w.Click(D::kCancel);
    });
}

TEST_F(SetupDialogs, RecipientLists)
{
    const std::string import = (m_dir / "members.txt");
    testsupport::WriteFileText(import, "; my friends\nBoris Orlov 2:5020/11\nOnly A Name\nVera\t2:5020/12.1 extra\n");
    core::CConfigList groups;
    using D = reader::CRecipientListDlg;
    {
        D d(groups);
        Run<D>(d, [&](D& w) {
            w.Click(D::kAddMember);  // no group: "W_NOGRPSEL"
            w.SetText(D::kGroupName, "Friends");
            w.Click(D::kAddGroup);
            w.SetText(D::kName, "Al");
            w.SetText(D::kFido, "2:5020/10");
            w.Click(D::kAddMember);  // "E_INVALDNAMEF"
            w.SetText(D::kName, "Ann");
            w.SetText(D::kFido, "2:5020");
            w.Click(D::kAddMember);  // "E_INVALDFIDOA"
            w.SetText(D::kFido, "2:5020/10");
            w.Click(D::kAddMember);
            ui::testing::QueueFileAnswer(import);
            w.Click(D::kImport);
            w.Click(D::kSave);
        });
        EXPECT_TRUE(d.ChosenGroup().empty());
    }
    EXPECT_EQ(Boxes(), 3);
    ASSERT_EQ(groups.GetCount(), 1);
    EXPECT_EQ(groups.GetAt(0), "Friends\t3\tAnn\t2:5020/10\tBoris Orlov\t2:5020/11\tVera\t2:5020/12.1\t");
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList("receiver.cfg", 0), 1);
    EXPECT_EQ(saved.GetAt(0), groups.GetAt(0));
    {
        D d(groups);
        Run<D>(d, [](D& w) {
            w.SelectItem(D::kGroups, 0);
            w.SendNotify(D::kGroups, ui::Notify::DoubleClicked);
        });
        EXPECT_EQ(d.ChosenGroup(), "Friends");
    }
}

TEST_F(SetupDialogs, GatewayTemplates)
{
    using D = reader::CGateCfgDlg;
    D d;
    Run<D>(d, [](D& w) {
        w.SetText(D::kTo, "?I");
        w.SetText(D::kToFido, "2:5020/777");
        w.SetText(D::kSubject, "EMPTY");
        w.SetText(D::kAka, "?A");
        w.SetText(D::kContents, "To: ?I\r\n");
        w.Click(D::kEnabled);
        w.Click(D::kSave);
    });
    const core::CConfigList& list = core::GatewayTemplateList();
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetAt(4), "To: ?I/n");
    EXPECT_EQ(list.INT3, 1);
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList("ingate.cfg", 0), 1);
    EXPECT_EQ(saved.GetAt(0), "?I");
    EXPECT_EQ(saved.INT3, 1);
    core::GatewayTemplateList().RemoveAll();
    core::GatewayTemplateList().INT3 = 0;
}

}  // namespace
