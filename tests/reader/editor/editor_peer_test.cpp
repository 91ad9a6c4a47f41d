// crashmail as the boss of our point: mails saved as the editor saves them (an echo mail with header, footer,
// tear line and origin; a netmail answer with its REPLY kludge) are scanned, packed, tossed by crashmail into
// its *.msg areas, and arrive there with their kludges, attributes, tear line and origin as saved. ifgate's
// iftoss, a second reader, turns our netmail and a mail written through the gateway templates into e-mail.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/config/config_list.h"
#include "core/lang/version_info.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/text/text_rewrite.h"
#include "reader/editor/save_mail.h"
#include "tests/mailproc/scanner/scan_fixture.h"
#include "tests/mailproc/support/crashmail_station.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using reader::MailDraft;

class Editor final : public reader::SaveMailHost
{
public:
    MailDraft draft;
    MailDraft Draft() override { return draft; }
    void SetRecipient(const std::string& name, const std::string& address) override
    {
        draft.to = name;
        draft.destination = address;
    }
    void FocusDestination() override {}
};

class EditorPeer : public scanfix::ScanTest
{
protected:
    void SetUp() override
    {
        ScanTest::SetUp();
        SetBosses({{"2:999/1", "2:999/1.1", "PKZIP", "PKTPW", "*"}});
        fs::create_directories(m_dir / "cm/msg/echo");
        m_cm = cmpeer::MakeStation(m_dir / "cm", "2:999/1.0",
                                   {"IMPORTSEENBY", "NODE 2:999/1.1 \"ZIP\" \"PKTPW\" PACKNETMAIL",
                                    "AREA \"TEST.ECHO\" 2:999/1.0 MSG \"" + (m_dir / "cm/msg/echo") + "\"",
                                    "EXPORT 2:999/1.1"});
        m_echo = AddEchoArea("TEST.ECHO", "2:999/1");
    }
    testsupport::RunResult Crashmail(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"crashmail", "SETTINGS", m_cm.prefs});
        return testsupport::RunPeer(args, m_cm.dir);
    }
    void Save(int area, const MailDraft& draft)
    {
        Editor editor;
        editor.draft = draft;
        reader::GroupProgress group;
        ASSERT_EQ(reader::SaveMail(editor, {area, {}, -1}, m_groups, group), reader::SaveOutcome::Stored);
    }
    static MailDraft Draft()
    {
        MailDraft d;
        d.own_address = "2:999/1.1";
        d.from = "Point User";
        d.subject = "Written in the editor";
        d.header_lines = "Hello!";
        d.body = "First line\r\nSecond line";
        d.footer = "Bye";
        d.origin_text = "Our point";
        return d;
    }

    cmpeer::Station m_cm;
    core::CConfigList m_groups;
    int m_echo = -1;
};

TEST_F(EditorPeer, CrashmailTossesWhatTheEditorSaved)
{
    if (!testsupport::RequirePeer("crashmail") || !testsupport::RequirePeer("zip"))
        return;
    MailDraft echo = Draft();
    echo.to = "All";
    Save(m_echo, echo);
    MailDraft netmail = Draft();
    netmail.mode = reader::DraftMode::Reply;
    netmail.netmail = true;
    netmail.to = "Boss Sysop";
    netmail.destination = "2:999/1";
    netmail.subject = "RE: Your question";
    netmail.reply_argument = "2:999/1 5a5a0001";
    netmail.reply_serial = 0x5A5A0001;
    netmail.is_private = true;
    netmail.kill_after_send = true;
    Save(0, netmail);
    const core::MailHeader stored_echo = Header(m_echo, 0);
    Scan();

    std::vector<std::string> bundles;
    for (const auto& e : fs::directory_iterator(Folder("2_999_1")))
        if (e.is_regular_file())
            bundles.push_back(e.path().filename().string());
    ASSERT_EQ(bundles.size(), 1u);
    fs::copy_file(Folder("2_999_1") + "/" + bundles[0], m_cm.Path("inb/" + bundles[0]));
    const auto toss = Crashmail({"TOSS"});
    EXPECT_EQ(toss.output.find("Wrong password"), std::string::npos) << toss.output;

    const std::string version = core::GetVersionText(0);
    char serial[16];
    std::snprintf(serial, sizeof serial, "%x", stored_echo.msgid_serial);
    const auto echoes = cmpeer::MsgFiles(m_cm.Path("msg/echo"));
    ASSERT_EQ(echoes.size(), 1u) << toss.output;
    const cmpeer::MsgFile e = cmpeer::ReadMsg(echoes[0]);
    EXPECT_EQ(e.from, "Point User");
    EXPECT_EQ(e.to, "All");
    EXPECT_EQ(e.subject, "Written in the editor");
    EXPECT_EQ(e.date, stored_echo.date.Get());
    EXPECT_NE(e.text.find("\x01MSGID: 2:999/1.1 " + std::string(serial) + "\r\x01PID: " + version + "\r"),
              std::string::npos)
        << e.text;
    EXPECT_NE(e.text.find("\rHello!\rFirst line\rSecond line\r\rBye\r--- " + version +
                          "\r * Origin: Our point (2:999/1.1)\r"),
              std::string::npos)
        << e.text;
    EXPECT_TRUE(cmpeer::MsgFiles(m_cm.Path("msg/bad")).empty()) << toss.output;

    const auto packets = Packets(Folder("2_999_1/NETMAIL"));
    ASSERT_EQ(packets.size(), 1u);
    const auto net_toss = Crashmail({"TOSSFILE", packets[0].path});
    const auto nets = cmpeer::MsgFiles(m_cm.Path("msg/netmail"));
    ASSERT_EQ(nets.size(), 1u) << net_toss.output;
    const cmpeer::MsgFile n = cmpeer::ReadMsg(nets[0]);
    EXPECT_EQ(n.to, "Boss Sysop");
    EXPECT_EQ(n.subject, "RE: Your question");
    EXPECT_EQ(n.attribute & 0x0081, 0x0081);  // private, kill after send
    EXPECT_NE(n.text.find("\x01INTL 2:999/1 2:999/1\r\x01"
                          "FMPT 1\r\x01MSGID: 2:999/1.1 "),
              std::string::npos)
        << n.text;
    EXPECT_NE(n.text.find("\x01REPLY: 2:999/1 5a5a0001\r"), std::string::npos) << n.text;
    EXPECT_EQ(n.text.find("TOPT"), std::string::npos) << n.text;
    EXPECT_NE(n.text.find("\rHello!\rFirst line\rSecond line\r\rBye\r--- " + version + "\r"), std::string::npos)
        << n.text;
    EXPECT_EQ(n.text.find(" * Origin"), std::string::npos) << n.text;  // no NetmailOrigin
}

// iftoss -N writes each mail as a shell script into the fixed folder /tmp/ifmail: the scripts of this run are
// told apart from others by a word of the run in their subject, and only they are read and removed.
std::vector<std::string> TakeIftossScripts(const std::string& word)
{
    std::vector<std::string> scripts;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator("/tmp/ifmail", error)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find(word) == std::string::npos)
            continue;
        scripts.push_back(text.str());
        fs::remove(entry.path(), error);
    }
    return scripts;
}

TEST_F(EditorPeer, IftossGatesOurNetmailAndAGatewayMail)
{
    const std::string iftoss = "/usr/lib/ifmail/iftoss";
    if (!testsupport::RequirePeer(iftoss))
        return;
    const std::string word = "run" + std::to_string(std::random_device{}());
    // ifgate is the gateway at our boss 2:999/1; its folders must be open to its set-user-id user.
    const std::string work = m_dir / "ifgate";
    fs::create_directories(work + "/log");
    fs::permissions(work, fs::perms::all);
    fs::permissions(work + "/log", fs::perms::all);
    testsupport::WriteFileText(work + "/config", "logfile " + work + "/log/iflog\ndebugfile " + work +
                                                     "/log/ifdebug\naddress 2:999/1@fidonet\ninbound " + work +
                                                     "\noutbound " + work + "\nnodelist " + work + "/nodelist\n");

    MailDraft answer = Draft();
    answer.mode = reader::DraftMode::Reply;
    answer.netmail = true;
    answer.to = "Boss Sysop";
    answer.destination = "2:999/1";
    answer.subject = "Answer " + word;
    answer.reply_argument = "2:999/1 5a5a0002";
    answer.reply_serial = 0x5A5A0002;
    answer.is_private = true;
    Save(0, answer);

    // A mail to an e-mail address, rewritten by the gateway templates as the editor does it.
    MailDraft gated = Draft();
    gated.netmail = true;
    gated.subject = "Gated " + word;
    gated.header_lines.clear();
    core::CConfigList templates;
    for (const char* line : {"UUCP", "2:999/1", "?S", "?A", "To: ?I/n"})
        templates.AddTail(line);
    std::string to = "friend@example.org", address, text;
    ASSERT_EQ(core::ApplyGatewayTemplates(to, address, gated.subject, gated.own_address, text, "friend@example.org",
                                          templates),
              1);
    gated.to = to;
    gated.destination = address;
    gated.header_lines = text;
    Save(0, gated);
    Scan();

    const auto packets = Packets(Folder("2_999_1/NETMAIL"));
    ASSERT_EQ(packets.size(), 1u);
    const auto toss = testsupport::RunPeer({iftoss, "-I", work + "/config", "-N", "-f"}, work,
                                           testsupport::ReadFileText(packets[0].path));
    EXPECT_EQ(toss.exit_code, 0) << toss.output;
    const std::string log = testsupport::ReadFileText(work + "/log/iflog");
    EXPECT_NE(log.find("end 0 echomail, 2 netmail messages processed, rc=0"), std::string::npos) << log;
    const std::vector<std::string> scripts = TakeIftossScripts(word);
    ASSERT_EQ(scripts.size(), 2u) << toss.output << log;
    const auto& first = scripts[0].find("Answer " + word) != std::string::npos ? scripts[0] : scripts[1];
    const auto& second = &first == &scripts[0] ? scripts[1] : scripts[0];

    EXPECT_NE(first.find("Subject: Answer " + word), std::string::npos) << first;
    EXPECT_NE(first.find("\nTo: Boss Sysop <Boss.Sysop@f1.n999.z2.fidonet.org>\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\nFrom: Point User <Point.User@p1.f1.n999.z2.fidonet.org>\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\nIn-Reply-To: "), std::string::npos) << first;
    EXPECT_NE(first.find("\nX-FTN-FLAGS: PVT"), std::string::npos) << first;
    EXPECT_NE(first.find("\nX-FTN-MSGID: 2:999/1.1 "), std::string::npos) << first;
    EXPECT_NE(first.find("\nX-FTN-REPLY: 2:999/1 5a5a0002\n"), std::string::npos) << first;
    const std::string version = core::GetVersionText(0);
    EXPECT_NE(first.find("\nX-FTN-Tearline: " + version + "\n\nHello!\nFirst line\nSecond line\n\nBye\n"),
              std::string::npos)
        << first;

    // The "To:" line of the gateway template names the e-mail receiver and is taken out of the text.
    EXPECT_NE(second.find("\nT=friend@example.org\n"), std::string::npos) << second;
    EXPECT_NE(second.find("\nTo: friend@example.org\n"), std::string::npos) << second;
    EXPECT_NE(second.find("\nSubject: Gated " + word + "\n"), std::string::npos) << second;
    EXPECT_NE(second.find("\nX-FTN-Tearline: " + version + "\n\nFirst line\nSecond line\n\nBye\n"), std::string::npos)
        << second;
}

}  // namespace
