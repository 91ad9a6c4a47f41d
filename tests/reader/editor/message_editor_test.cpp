// The editor window without a screen: what it shows when it opens for a new mail, an answer, a forward and a
// change, what typing into its text box does, and the mails its Save stores.

#include "reader/editor/message_editor_dlg.h"

#include <gtest/gtest.h>

#include "core/config/program_lists.h"
#include "core/dialogs/help_topic.h"
#include "core/mail/mail_templates.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/setup/station_identity.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/message_box.h"
#include "tests/reader/editor/editor_fixture.h"
#include "tests/support/peer.h"

namespace {

namespace ui = platform::ui;
using E = reader::CMessageEditorDlg;
using Mode = reader::EditorRequest::Mode;
using editor_test::kEcho;

class MessageEditor : public editor_test::EditorBaseTest
{
protected:
    void SetUp() override
    {
        editor_test::EditorBaseTest::SetUp();
        fixture::Area netmail = fixture::MakeArea("NETMAIL", "00000000");
        fixture::Area echo = fixture::MakeArea("RU.FIDO", "00000002");
        echo.aka = "2:5020/1.7";
        echo.uplink = "2:5020/1";
        core::DbCloseAreas();
        fixture::WriteAreaList(Base(), {netmail, fixture::MakeArea("LOCALMAIL", "00000001"), echo});
        fixture::Mail mail;
        mail.subject = "Beer tonight";
        mail.from = "Ivan Petrov";
        mail.to = "All";
        mail.date = "07 Dec 26  12:30:45";
        mail.msgid = 0x1234;
        mail.orig[0] = 2, mail.orig[1] = 5020, mail.orig[2] = 3;
        fixture::WriteMails(
            Base(), echo, {mail},
            {"\x01MSGID: 2:5020/3 00001234\rLet us meet at seven.\r--- old\r * Origin: far (2:5020/3)\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        core::CConfigList bosses;
        bosses.AddTail("Boss\t2:5020/1\t\t\t2:5020/1.7");
        core::SetBossList(bosses);
        core::SetOwnAkaList({});
        core::SetUserNames("Sysop", "Name");
        core::CConfigList aliases;
        aliases.AddTail("Beer Lover (RU.FIDO)");
        core::SetAliasList(aliases);
        core::ProfileWriteInt(core::ProfileSection::Editor, "HeaderN", 0, false);
        core::ProfileWriteInt(core::ProfileSection::Editor, "HeaderQ", 1, false);
        m_headers.AddTail("Hello, %n!");
        m_headers.AddTail("%s wrote on %D:");
        m_footers.AddTail("Bye/n-- %A");
        m_origins.AddTail("My point");
        testsupport::WriteFileText(m_dir / "origins.def", "My point\n");
        core::ProfileWriteInt(core::ProfileSection::Editor, "OriginQ", 0, false);
        core::ProfileWriteInt(core::ProfileSection::Editor, "OriginN", 0, false);
        core::ReloadOrigins();
        ShowMail(kEcho, 0);
    }
    void TearDown() override
    {
        m_editor.reset();
        editor_test::EditorBaseTest::TearDown();
    }
    static void ShowMail(int area, int n)
    {
        core::CurrentAreaState& c = core::CurrentArea();
        c.area_index = area;
        ASSERT_EQ(core::DbGetAreaByIndex(area, c.area), core::AREADB_OK);
        ASSERT_EQ(core::DbGetHdrByIndex(area, n, c.header), core::AREADB_OK);
        c.header_number = n;
        c.mail_shown = true;
    }
    E& Open(Mode mode, int target, std::string forward = {})
    {
        m_editor =
            std::make_unique<E>(reader::EditorEnvironment{nullptr, &m_receivers, &m_book, &m_headers, &m_footers,
                                                          &m_origins, [this](int area) { m_closed.push_back(area); }});
        reader::EditorRequest request;
        request.mode = mode;
        request.target_area = target;
        request.forward_text = std::move(forward);
        EXPECT_TRUE(m_editor->Open(request));
        return *m_editor;
    }
    std::vector<core::MailHeader> Mails(int area)
    {
        std::vector<core::MailHeader> all;
        EXPECT_TRUE(core::DbReadAllHeaders(area, all));
        return all;
    }
    static void Type(E& e, std::string_view text)
    {
        for (const char c : text) {
            ui::KeyEvent k{c == '\r' ? ui::key::Return : 0, 0, E::kText, true};
            k.text = c == '\r' ? 0 : c;
            if (!e.KeyDown(k))
                ui::Edit(e, E::kText).ReplaceSel(c == '\r' ? "\r\n" : std::string(1, c));
        }
    }

    std::unique_ptr<E> m_editor;
    core::CConfigList m_receivers, m_book, m_headers, m_footers, m_origins;
    std::vector<int> m_closed;
};

TEST_F(MessageEditor, AnswerInAnEchoArea)
{
    E& e = Open(Mode::Answer, kEcho);
    EXPECT_EQ(e.Text(E::kTo), "Ivan Petrov");
    EXPECT_EQ(e.Text(E::kSubject), "RE: Beer tonight");
    EXPECT_EQ(e.Text(E::kArea), "RU.FIDO");
    EXPECT_EQ(e.Text(E::kFrom), "Beer Lover");  // the alias of this area
    EXPECT_EQ(ui::ComboBox(e, E::kOwnAddress).Count(), 1);
    EXPECT_FALSE(e.IsVisible(E::kAddress));
    EXPECT_FALSE(e.IsVisible(E::kFileAttach));
    EXPECT_FALSE(e.IsVisible(E::kSendDirect));
    EXPECT_EQ(e.Text(E::kHeaderLines), "Ivan wrote on 07 Dec 26:");
    EXPECT_EQ(e.Text(E::kFooter), "Bye\r\n-- RU.FIDO");
    const std::string text = e.Text(E::kText);
    EXPECT_TRUE(text.starts_with("IP> Let us meet at seven.\r\n")) << text;
    EXPECT_NE(text.find("\r\nIP> --- old\r\nIP>  * Origin: far"), std::string::npos) << text;
    EXPECT_EQ(text.find("MSGID"), std::string::npos);

    e.Click(E::kSave);
    const auto mails = Mails(kEcho);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[1].reply_serial, 0x1234u);
    EXPECT_EQ(mails[1].from.Get(), "Beer Lover");
    std::string stored;
    ASSERT_EQ(core::DbGetMailText(kEcho, mails[1], stored), core::AREADB_OK);
    EXPECT_NE(stored.find("\x01REPLY: 2:5020/3 1234\r"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\rIvan wrote on 07 Dec 26:\rIP> Let us meet"), std::string::npos);
    EXPECT_TRUE(stored.ends_with(" * Origin: My point (2:5020/1.7)"));
    EXPECT_EQ(m_closed, std::vector<int>{kEcho});
    EXPECT_FALSE(e.IsOpen());
}

TEST_F(MessageEditor, NewNetmail)
{
    E& e = Open(Mode::NewMail, 0);
    EXPECT_EQ(e.Text(E::kTo), "");
    EXPECT_EQ(e.Text(E::kSubject), "");
    EXPECT_EQ(e.Text(E::kText), "");
    EXPECT_TRUE(e.IsVisible(E::kAddress));
    EXPECT_TRUE(e.IsVisible(E::kFileAttach));
    EXPECT_FALSE(e.IsVisible(E::kOrigin));  // no NetmailOrigin
    EXPECT_EQ(e.Text(E::kFrom), "Sysop Name");
    e.TypeText(E::kTo, "Anna Sidorova");
    EXPECT_EQ(e.Text(E::kHeaderLines), "Hello, Anna!");
    e.TypeText(E::kAddress, "2:5020/2");
    e.TypeText(E::kSubject, "Hi");
    e.SetText(E::kText, "Text");
    e.Click(E::kPrivate);
    ASSERT_TRUE(e.KeyDown({ui::key::Return, ui::mod::Ctrl, E::kText, true}));
    const auto mails = Mails(0);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].destination, (core::MailHeader::Address{2, 5020, 2, 0}));
    EXPECT_EQ(mails[0].origin, (core::MailHeader::Address{2, 5020, 1, 7}));
    EXPECT_EQ(mails[0].attributes, 0x0001);
    EXPECT_EQ(mails[0].reply_serial, 0u);
    std::string stored;
    ASSERT_EQ(core::DbGetMailText(0, mails[0], stored), core::AREADB_OK);
    EXPECT_TRUE(stored.starts_with("\x01INTL 2:5020/2 2:5020/1\r\x01"
                                   "FMPT 7\r\x01MSGID: 2:5020/1.7 "));
    EXPECT_EQ(stored.find("REPLY"), std::string::npos);
}

TEST_F(MessageEditor, ForwardAndChange)
{
    E& e = Open(Mode::Answer, 0, "[forward]\r\n");
    EXPECT_EQ(e.Text(E::kTo), "");
    EXPECT_EQ(e.Text(E::kSubject), "Beer tonight");
    EXPECT_EQ(e.Text(E::kAddress), "");
    EXPECT_TRUE(e.Text(E::kText).starts_with("[forward]\r\nLet us meet at seven.\r\n+++ old"));
    EXPECT_TRUE(e.Text(E::kText).ends_with("<End Forward>============================\r\n"));
    e.Click(E::kCancel);  // nothing typed: no question
    EXPECT_FALSE(e.IsOpen());
    EXPECT_TRUE(ui::testing::BoxLog().empty());

    // A mail written here, changed: its fields, its flags and its text without the kludges.
    core::MailHeader own = core::CurrentArea().header;
    own.attributes = 0x0001;
    own.status |= core::kMailFrozen;
    ASSERT_EQ(core::DbSetHdrByIndex(kEcho, 0, own, true), core::AREADB_OK);
    ShowMail(kEcho, 0);
    E& c = Open(Mode::Change, kEcho);
    EXPECT_EQ(c.Caption(), "Change current mail");
    EXPECT_EQ(c.GetCheck(E::kPrivate), 1);
    EXPECT_EQ(c.GetCheck(E::kNoScan), 1);
    EXPECT_FALSE(c.IsVisible(E::kHeaderLines));
    EXPECT_FALSE(c.IsVisible(E::kFooter));
    EXPECT_EQ(c.Text(E::kText), "Let us meet at seven.\r\n--- old\r\n * Origin: far (2:5020/3)\r\n");
    c.SetText(E::kText, "Changed.");
    c.Click(E::kSave);
    const auto mails = Mails(kEcho);
    ASSERT_EQ(mails.size(), 1u);
    std::string stored;
    ASSERT_EQ(core::DbGetMailText(kEcho, mails[0], stored), core::AREADB_OK);
    EXPECT_TRUE(stored.ends_with("\rChanged."));
}

TEST_F(MessageEditor, SenderAddressFollowsTheRecipient)
{
    core::CConfigList bosses;
    bosses.AddTail("Boss\t2:5020/1\t\t\t2:5020/1.7");
    std::vector<std::string> fields(20);
    fields[0] = "Other";
    fields[1] = "2:463/1";
    fields[4] = "2:463/1.7";
    fields[19] = "2:5030/*";
    std::string line;
    for (const std::string& f : fields)
        line += (line.empty() && &f == &fields[0] ? "" : "\t") + f;
    bosses.AddTail(line);
    core::SetBossList(bosses);
    core::CConfigList akas;
    akas.AddTail("2:5020/12.7");
    core::SetOwnAkaList(akas);
    E& e = Open(Mode::NewMail, 0);
    ui::ComboBox own(e, E::kOwnAddress);
    ASSERT_EQ(own.Count(), 3);  // the boss lines' own addresses, then the AKAs
    const auto chosen = [&](const char* address) {
        e.TypeText(E::kAddress, address);
        return own.Text(own.CurSel());
    };
    EXPECT_EQ(chosen("2:463/5"), "2:463/1.7");
    EXPECT_EQ(chosen("2:5020/12"), "2:5020/12.7");
    EXPECT_EQ(chosen("2:5020/2"), "2:5020/1.7");
    EXPECT_EQ(chosen("2:5030/5"), "2:463/1.7");  // the routing rule of the other boss
}

TEST_F(MessageEditor, MailToAnEmailAddressGoesThroughTheGateway)
{
    core::CConfigList& gate = core::GatewayTemplateList();
    gate.RemoveAll();
    for (const char* line : {"UUCP", "2:5020/777", "EMPTY", "?A", "To: ?I/n"})
        gate.AddTail(line);
    gate.INT3 = 1;
    E& e = Open(Mode::NewMail, 0);
    e.TypeText(E::kTo, "ivan@example.org");
    e.TypeText(E::kSubject, "Hi");
    e.SendNotify(E::kText, ui::Notify::SetFocus);
    EXPECT_EQ(e.Text(E::kTo), "UUCP");
    EXPECT_EQ(e.Text(E::kAddress), "2:5020/777");
    EXPECT_EQ(e.Text(E::kSubject), "");
    EXPECT_EQ(e.Text(E::kHeaderLines), "To: ivan@example.org\r\n");
    e.TypeText(E::kTo, "Anna");  // the header now stays as the gateway wrote it
    EXPECT_EQ(e.Text(E::kHeaderLines), "To: ivan@example.org\r\n");
    e.SetText(E::kText, "Body");
    e.Click(E::kSave);
    const auto mails = Mails(0);
    ASSERT_EQ(mails.size(), 1u);
    std::string stored;
    ASSERT_EQ(core::DbGetMailText(0, mails[0], stored), core::AREADB_OK);
    EXPECT_NE(stored.find("\rTo: ivan@example.org\r\rBody\r"), std::string::npos) << stored;
    gate.RemoveAll();
    gate.INT3 = 0;
}

TEST_F(MessageEditor, CancelAsksWhenTheTextWasTyped)
{
    E& e = Open(Mode::NewMail, kEcho);
    Type(e, "x");
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    e.Click(E::kCancel);
    EXPECT_TRUE(e.IsOpen());
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    e.Click(E::kCancel);
    EXPECT_FALSE(e.IsOpen());
    EXPECT_EQ(ui::testing::BoxLog().size(), 2u);
}

TEST_F(MessageEditor, TypingInTheTextBox)
{
    core::TypingReplacementList().RemoveAll();
    core::TypingReplacementList().AddTail("tnx\tThank you/nvery much");
    E& e = Open(Mode::NewMail, kEcho);
    Type(e, "Hi tnx");
    EXPECT_EQ(e.Text(E::kText), "Hi Thank you\r\nvery much");
    Type(e, " Beer");
    EXPECT_EQ(e.Caption(), "FIDO without beer = Internet");
    Type(e, "!");
    EXPECT_EQ(e.Caption(), "Write a new mail:");

    // Enter inside a quoted line repeats its prefix; at its end it does not.
    e.SetText(E::kText, " IP> one two");
    ui::Edit(e, E::kText).SetSel(8, 8);
    Type(e, "\r");
    EXPECT_EQ(e.Text(E::kText), " IP> one\r\n IP>  two");
    ui::Edit(e, E::kText).SetSel(-1, -1);
    Type(e, "\r");
    EXPECT_TRUE(e.Text(E::kText).ends_with(" two\r\n"));

    // F1 opens the editor's help topic.
    std::vector<int> topics;
    core::SetHelpTopicHook([&](int topic) { topics.push_back(topic); });
    EXPECT_TRUE(e.KeyDown({ui::key::F1, 0, E::kText, true}));
    core::SetHelpTopicHook({});
    EXPECT_EQ(topics, std::vector<int>{24});

    // Ctrl+Y deletes the caret's line; Ctrl+8 marks the word.
    e.SetText(E::kText, "one\r\ntwo\r\nthree");
    e.SetFocus(E::kText);
    ui::Edit(e, E::kText).SetSel(6, 6);
    ASSERT_TRUE(e.KeyDown({'Y', ui::mod::Ctrl, E::kText, true}));
    EXPECT_EQ(e.Text(E::kText), "one\r\nthree");
    ui::Edit(e, E::kText).SetSel(1, 1);
    ASSERT_TRUE(e.KeyDown({'8', ui::mod::Ctrl, E::kText, true}));
    EXPECT_EQ(e.Text(E::kText), "*one*\r\nthree");
    core::TypingReplacementList().RemoveAll();
}

TEST_F(MessageEditor, GroupSendingAndAddressBookNames)
{
    m_receivers.AddTail("Friends\t2\tAnna\t2:5020/10\tBoris\t2:5020/11\t");
    m_book.AddTail("Vera Ivanova\t2:5020/12\t[S]=\"Greetings\"\tvera");
    E& e = Open(Mode::NewMail, 0);
    e.TypeText(E::kTo, "vera");
    e.SendNotify(E::kTo, ui::Notify::KillFocus);  // leaving To for Subject looks the nickname up
    e.SendNotify(E::kSubject, ui::Notify::SetFocus);
    EXPECT_EQ(e.Text(E::kTo), "Vera Ivanova");
    EXPECT_EQ(e.Text(E::kAddress), "2:5020/12");
    EXPECT_EQ(e.Text(E::kSubject), "Greetings");

    e.TypeText(E::kTo, "::friends");
    e.Click(E::kSave);
    const auto mails = Mails(0);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(mails[0].msgid_serial, mails[1].msgid_serial);
    EXPECT_EQ(mails[1].to.Get(), "Boris");
    EXPECT_FALSE(e.IsOpen());
}

}  // namespace

namespace {

// A file for several mails: its first part goes to the clipboard for the text, the rest is stored as parts 2
// and 3 behind the mail, and uudeview rebuilds the file from the three exported texts.
TEST_F(MessageEditor, ImportBinaryDataSendsALargeFileInPartsThatUudeviewRebuilds)
{
    ASSERT_TRUE(testsupport::RequirePeer("uudeview"));
    const core::EditorSettings saved = core::CurrentEditorSettings();
    core::EditorSettings few = saved;
    few.max_uue_lines = 10;  // 450 bytes a part
    core::SetEditorSettings(few);
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    testsupport::WriteFileBytes(m_dir / "prog.bin", bytes);
    const std::size_t before = Mails(kEcho).size();

    E& e = Open(Mode::NewMail, kEcho);
    e.TypeText(E::kTo, "All");
    e.TypeText(E::kSubject, "prog.bin");
    ui::testing::QueueFileAnswer(m_dir / "prog.bin");
    e.SendCommand(E::kCmdImportBinary);
    ASSERT_FALSE(ui::testing::BoxLog().empty());
    EXPECT_NE(ui::testing::BoxLog().back().text.find("several parts"), std::string::npos);
    const std::string first = ui::ClipboardText();
    EXPECT_NE(first.find("\r\nbegin 644 prog.bin\r\n"), std::string::npos);
    e.SetText(E::kText, first);
    e.Click(E::kSave);
    core::SetEditorSettings(saved);

    const auto mails = Mails(kEcho);
    ASSERT_EQ(mails.size(), before + 3);
    for (int part = 1; part <= 3; ++part) {
        const core::MailHeader& h = mails[before + static_cast<std::size_t>(part) - 1];
        EXPECT_EQ(h.subject.Get(), "prog.bin [0" + std::to_string(part) + "/03]");
        EXPECT_EQ(h.msgid_serial, mails[before].msgid_serial + static_cast<std::uint32_t>(part - 1));
        std::string text;
        ASSERT_EQ(core::DbGetMailText(kEcho, h, text), core::AREADB_OK);
        std::replace(text.begin(), text.end(), '\r', '\n');
        testsupport::WriteFileText(m_dir / ("part" + std::to_string(part) + ".txt"),
                                   "Subject: " + h.subject.Get() + "\n\n" + text + "\n");
    }
    std::filesystem::create_directory(m_dir / "out");
    const auto run = testsupport::RunPeer(
        {"uudeview", "-i", "-q", "-p", m_dir / "out/", m_dir / "part1.txt", m_dir / "part2.txt", m_dir / "part3.txt"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(testsupport::ReadFileBytes(m_dir / "out/prog.bin"), bytes);
}

}  // namespace
