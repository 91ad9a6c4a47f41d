// The editor as the main window opens it: an answer by netmail from the reader, a search and replace in its text,
// saved with Ctrl+Enter, and the area reloaded when the editor has closed.

#include <gtest/gtest.h>

#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "platform/ui/testing.h"
#include "reader/commands/writing_commands.h"
#include "reader/editor/message_editor.h"
#include "reader/editor/message_editor_dlg.h"
#include "reader/search/search_replace_dlg.h"
#include "tests/reader/commands/reader_window_fixture.h"

namespace {

using commands_test::ReaderWindowTest;
using reader::CMainReaderDlg;
namespace ui = platform::ui;
using E = reader::CMessageEditorDlg;

TEST_F(ReaderWindowTest, AnAnswerByNetmailIsWrittenInTheEditorAndStored)
{
    WriteEcho({EchoMail("Question")}, {"\x01MSGID: 2:5020/100 abcd\rHow are you?\r"});
    core::CConfigList bosses;
    bosses.AddTail("Boss\t2:5020/1\t\t\t2:5020/1.5");
    core::SetBossList(bosses);
    std::vector<core::MailHeader> netmail;
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        reader::AnswerAsNetmail(w);
        E* editor = reader::OpenMessageEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(reader::MessageEditor().IsOpen());
        ASSERT_NE(reader::OpenEditorText(), nullptr);
        EXPECT_EQ(editor->Text(E::kTo), "Ivan Petrov");
        EXPECT_EQ(editor->Text(E::kAddress), "2:5020/100.0");
        EXPECT_EQ(editor->Text(E::kSubject), "RE: Question");
        EXPECT_TRUE(reader::OpenEditorText()->WholeText().starts_with("IP> How are you?"));
        // Search and replace works on the editor's text in place.
        ui::testing::ExpectDialog(reader::CSearchReplaceDlg::kDialogKey, [](ui::Dialog& d) {
            d.SetText(reader::CSearchReplaceDlg::kSearch, "how");
            d.SetText(reader::CSearchReplaceDlg::kReplace, "Who");
            d.Click(reader::CSearchReplaceDlg::kOk);
        });
        editor->SendNotify(E::kCmdSearchReplace, ui::Notify::Clicked);
        EXPECT_TRUE(reader::OpenEditorText()->WholeText().starts_with("IP> Who are you?"));
        reader::AnswerAsQuote(w);  // one editor at a time
        ASSERT_TRUE(editor->KeyDown({ui::key::Return, ui::mod::Ctrl, E::kText, true}));
        EXPECT_EQ(reader::OpenMessageEditor(), nullptr) << (BoxTexts().empty() ? "" : BoxTexts().back());
        EXPECT_FALSE(reader::MessageEditor().IsOpen());
        EXPECT_TRUE(core::DbReadAllHeaders(0, netmail));
    });
    core::SetBossList({});
    ASSERT_EQ(netmail.size(), 1u);
    EXPECT_EQ(netmail[0].reply_serial, 0xABCDu);
    EXPECT_EQ(netmail[0].destination, (core::MailHeader::Address{2, 5020, 100, 0}));
    EXPECT_NE(netmail[0].status & core::kMailToExport, 0u);
}

}  // namespace
