// What a handshake leaves behind at the diagnostic levels: "lastemsi.out" with the packets, the password
// masked, and the raw byte traces; all of them kept to their owner.
#include "mailer/emsi/session_traces.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "mailer/emsi/emsi_caller.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/support/emsi_station.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kPort = 23;

class SessionTracesTest : public mailertest::EmsiStation
{
protected:
    void TearDown() override
    {
        mailer::CloseByteTraces();
        mailer::CloseEmsiTrace();
        ps::ComClosePort(kPort);
        EmsiStation::TearDown();
    }

    // A whole call against a scripted answering side that asks once and answers with its own password.
    void RunCall()
    {
        ps::LinePair pair;
        ps::ComAttachLine(kPort, pair.TakeEnd(0));
        mailertest::ScriptAnswerer(pair, 1, [](ps::ScriptedPeer& peer, const mailertest::WirePacket& p) {
            if (p.name == "EMSI_DAT")
                peer.Send(mailertest::ShortPacket("EMSI_ACK") +
                              mailertest::FrameDat(mailertest::IfcicoStyleDat("2:999/2", "HUSH", "RH1", "HYD")),
                          100);
        });
        mailer::EmsiLink link(kPort);
        mailer::RemoteSessionData remote;
        ASSERT_EQ(mailer::RunCallingHandshake(link, {"SECRET", "2:999/1", false, false}, remote),
                  mailer::EmsiResult::Complete);
        mailer::CloseByteTraces();
        mailer::CloseEmsiTrace();
    }

    static unsigned Mode(const std::string& path)
    {
        struct stat st
        {
        };
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
    static bool Exists(const std::string& path)
    {
        struct stat st
        {
        };
        return ::stat(path.c_str(), &st) == 0;
    }
};

TEST_F(SessionTracesTest, LevelThreeKeepsEveryByteAndMasksThePasswords)
{
    SetDiagnosticLevel(3);
    testsupport::WriteFileText(m_dir / "lastemsi.out", "an older run\n");
    ::chmod((m_dir / "lastemsi.out").c_str(), 0644);
    RunCall();

    const std::string emsi = testsupport::ReadFileText(m_dir / "lastemsi.out");
    EXPECT_EQ(Mode(m_dir / "lastemsi.out"), 0600u);
    EXPECT_EQ(emsi.find("an older run"), std::string::npos);
    EXPECT_NE(emsi.find("** Sending to Remote : **EMSI_DAT"), std::string::npos);
    EXPECT_NE(emsi.find("{EMSI}{2:999/1}{********}{8N1,PUA}"), std::string::npos);
    EXPECT_NE(emsi.find(">> Received EMSI_DAT : {EMSI}{2:999/2}{********}{RH1}"), std::string::npos);
    EXPECT_NE(emsi.find("LOGFILE Sending EMSI_DAT\n"), std::string::npos);  // the mailer's lines too
    EXPECT_EQ(emsi.find("SECRET"), std::string::npos);
    EXPECT_EQ(emsi.find("HUSH"), std::string::npos);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "veskmail.log").find("SECRET"), std::string::npos);

    const std::string sent = testsupport::ReadFileText(m_dir / "mescomw.log");
    const std::string received = testsupport::ReadFileText(m_dir / "mescomr.log");
    EXPECT_EQ(Mode(m_dir / "mescomw.log"), 0600u);
    EXPECT_EQ(Mode(m_dir / "mescomr.log"), 0600u);
    EXPECT_NE(sent.find("**EMSI_DAT"), std::string::npos);
    EXPECT_NE(sent.find("**EMSI_ACKA490\r"), std::string::npos);
    EXPECT_NE(received.find("{HUSH}"), std::string::npos);

    mailer::DeleteByteTraces();
    EXPECT_FALSE(Exists(m_dir / "mescomw.log"));
    EXPECT_FALSE(Exists(m_dir / "mescomr.log"));
}

TEST_F(SessionTracesTest, LowerLevelsWriteLess)
{
    SetDiagnosticLevel(1);
    RunCall();
    EXPECT_TRUE(Exists(m_dir / "lastemsi.out"));
    EXPECT_FALSE(Exists(m_dir / "mescomw.log"));
    EXPECT_FALSE(Exists(m_dir / "mescomr.log"));

    std::remove((m_dir / "lastemsi.out").c_str());
    SetDiagnosticLevel(0);
    RunCall();
    EXPECT_FALSE(Exists(m_dir / "lastemsi.out"));
}

}  // namespace
