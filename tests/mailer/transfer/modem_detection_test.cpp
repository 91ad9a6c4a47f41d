// Modem detection and the init strings, against a scripted modem on the in-process pair (its virtual clock
// makes the five-second limits pass at once).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/lines/modem_settings.h"
#include "mailer/lines/modem_commands.h"
#include "mailer/transfer/modem_detection.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/transfer/transfer_station.h"

namespace {

namespace ps = platform::serial;
using mailertest::TransferStation;

constexpr ps::Port kPort = 2;  // COM3

std::string Record(const std::string& name, const std::string& query, const std::string& reply,
                   const std::string& init1)
{
    std::string r(280, '\0');
    const std::string fields[] = {name, query, reply, init1};
    for (std::size_t i = 0; i < 4; ++i)
        r.replace(i * 40, fields[i].size(), fields[i]);
    return r;
}

class ModemDetection : public TransferStation
{
protected:
    void SetUp() override
    {
        TransferStation::SetUp();
        char cwd[4096];
        m_old = getcwd(cwd, sizeof cwd) ? cwd : ".";
        ASSERT_EQ(chdir(m_dir.Str().c_str()), 0);
        core::ModemSettings first = core::DefaultModemSettings();
        first.comPort = kPort + 1;
        ASSERT_EQ(core::SaveModemConfig(0, first), core::ModemSaveResult::Saved);
        ps::SetPortOpener([this](ps::Port, std::string&) { return m_pair.TakeEnd(0); });
        // A modem that echoes, answers ATI3 with its name and takes ATZ but not AT&F9.
        m_pair.SetScript(1, [this](ps::ScriptedPeer& peer, std::string_view arrived) {
            m_heard.append(arrived);
            std::size_t cr;
            while ((cr = m_heard.find('\r')) != std::string::npos) {
                std::string line = m_heard.substr(0, cr);
                m_heard.erase(0, cr + 1);
                std::erase(line, '\n');
                if (line.empty())
                    continue;
                m_lines.push_back(line);
                std::string reply = line + "\r\n";  // the echo
                if (line == "ATI3")
                    reply += "\r\nACME 56K\r\n\r\nOK\r\n";
                else if (line == "AT&F9")
                    reply += "ERROR\r\n";
                else if (line != "ATSILENT")
                    reply += "OK\r\n";
                peer.Send(reply, 20);
            }
        });
    }
    void TearDown() override
    {
        ps::ComClosePort(kPort);
        ps::SetPortOpener(nullptr);
        (void)chdir(m_old.c_str());
        TransferStation::TearDown();
    }

    ps::LinePair m_pair;
    std::string m_heard;
    std::vector<std::string> m_lines;
    std::string m_old;
};

TEST_F(ModemDetection, TheRecordsThatAnswerAsExpected)
{
    testsupport::WriteFileText(m_dir / "modems.ini", Record("Other", "ATI3", "SOMETHING ELSE", "ATZ") +
                                                         Record("Acme", "ATI3", "acme 56k", "ATZ") +
                                                         Record("Acme, bad init", "ATI3", "ACME 56K", "AT&F9"));
    core::CConfigList found;
    EXPECT_EQ(mailer::DetectModems(found), 1);
    EXPECT_EQ(found.Items(), std::vector<std::string>{"1"});
    for (const char* name : {"Other", "Acme", "Acme, bad init"})
        EXPECT_TRUE(m_receiver.HasLine(std::string("Testing modem : ") + name)) << name;
    EXPECT_EQ(m_lines, (std::vector<std::string>{"ATI3", "ATI3", "ATZ", "ATI3", "AT&F9"}));
    EXPECT_FALSE(ps::ComPortValid(kPort));  // closed again
}

TEST_F(ModemDetection, NoDatabaseFindsNothing)
{
    core::CConfigList found;
    EXPECT_EQ(mailer::DetectModems(found), 0);
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(ModemDetection, InitStringsPausesErrorsAndSilence)
{
    ASSERT_TRUE(ps::ComOpenPort(kPort));
    const std::int64_t start = m_pair.NowMs();
    EXPECT_EQ(mailer::InitModem(kPort, "ATZ~~", "", "ATX4"), 1);
    EXPECT_GE(m_pair.NowMs() - start, 500);  // two "~" pause 500 ms
    EXPECT_TRUE(m_receiver.HasLine(">> ATZ~~"));
    EXPECT_TRUE(m_receiver.HasLine("<< OK"));
    EXPECT_EQ(mailer::InitModem(kPort, "AT&F9", "ATZ", ""), 0);
    EXPECT_TRUE(m_receiver.HasLine("<< ERROR"));
    EXPECT_EQ(mailer::InitModem(kPort, "ATSILENT", "", ""), 0);
    EXPECT_TRUE(m_receiver.HasLine("MODEM DOES NOT RESPOND !"));
    EXPECT_EQ(mailer::InitModem(kPort, "ATZ", "", "", [] { return true; }), 0);  // an abort closes the port
    EXPECT_FALSE(ps::ComPortValid(kPort));
}

}  // namespace
