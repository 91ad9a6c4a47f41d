// The answering side of the handshake on the in-process pair, against scripted callers, and both of our sides
// against each other.
#include "mailer/emsi/emsi_answerer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "mailer/emsi/emsi_caller.h"
#include "mailer/emsi/emsi_identity.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/support/emsi_station.h"

namespace {

namespace ps = platform::serial;
using mailertest::FrameDat;
using mailertest::ShortPacket;
using mailertest::WirePacket;

constexpr ps::Port kPort = 21;
constexpr ps::Port kCallerPort = 22;

const std::string kPromptHumans = "**EMSI_REQA77E\rpress ESC twice for mailbox ....\r";
const std::string kPromptNoHumans = "**EMSI_REQA77E\rNo human callers allowed, please hang up your modem ...\r";

class EmsiAnswererTest : public mailertest::EmsiStation
{
protected:
    void SetUp() override
    {
        EmsiStation::SetUp();
        SetBosses({{"2:999/1", "2:999/2.5", "SECRET"}, {"2:999/9", "2:999/2.9", ""}});
    }
    void TearDown() override
    {
        ps::ComClosePort(kPort);
        ps::ComClosePort(kCallerPort);
        EmsiStation::TearDown();
    }

    // A caller that sends its EMSI_DAT (or what first gives) for each EMSI_REQ it reads, up to `times` times.
    mailer::EmsiResult Answer(ps::LinePair& pair, const std::string& first, const std::string& later, int times,
                              bool humans = false, int reply_delay_ms = 200)
    {
        ps::ComAttachLine(kPort, pair.TakeEnd(0));
        m_heard.clear();
        m_packets.clear();
        int sent = 0;
        pair.SetScript(1, [&, times, reply_delay_ms](ps::ScriptedPeer& peer, std::string_view arrived) {
            m_heard.append(arrived);
            for (const WirePacket& p : mailertest::TakePackets(m_heard)) {
                m_packets.push_back(p);
                if (p.name == "EMSI_REQ" && sent < times)
                    peer.Send(sent++ == 0 ? first : later, reply_delay_ms);
            }
        });
        mailer::EmsiLink link(kPort);
        mailer::AnswerHandshake options;
        options.humans_allowed = humans;
        const mailer::EmsiResult r = mailer::RunAnsweringHandshake(link, options, m_remote);
        ps::ComClosePort(kPort);
        return r;
    }

    std::string OurDat() const
    {
        for (const WirePacket& p : m_packets) {
            if (p.name == "EMSI_DAT")
                return p.data;
        }
        return "none";
    }

    std::string m_heard;
    std::vector<WirePacket> m_packets;
    mailer::RemoteSessionData m_remote;
};

std::size_t Count(const std::vector<ps::PairWrite>& writes, const std::string& text)
{
    std::string all;
    for (const ps::PairWrite& w : writes) {
        if (w.from == 0)
            all += w.bytes;
    }
    std::size_t n = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
        ++n;
    return n;
}

TEST_F(EmsiAnswererTest, SilentCallerIsAPersonOrNobody)
{
    struct Case
    {
        bool humans;
        mailer::EmsiResult result;
        std::size_t prompts;  // the first and the resends
        std::int64_t ends_at;
        std::string line;
    };
    const Case cases[] = {
        {true, mailer::EmsiResult::HumanCaller, 16, 16000, "No EMSI response, assuming HUMAN CALLER !"},
        {false, mailer::EmsiResult::NoResponse, 21, 21000, "No response from REMOTE ! Mailbox disabled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ps::LinePair pair;
        EXPECT_EQ(Answer(pair, "", "", 0, c.humans), c.result);
        const auto writes = pair.Transcript();
        ASSERT_FALSE(writes.empty());
        EXPECT_TRUE(writes[0].bytes.starts_with("\n\rVesk/Morvane <build 01.12>\n\r" +
                                                std::string(mailer::kAnswerBanner) + "\n\r\n"));
        EXPECT_EQ(Count(writes, c.humans ? kPromptHumans : kPromptNoHumans), c.prompts);
        EXPECT_EQ(pair.NowMs(), c.ends_at);
        EXPECT_TRUE(m_receiver.HasLine(c.line));
    }
}

TEST_F(EmsiAnswererTest, TwoEscapesInARowAreAPerson)
{
    for (bool humans : {true, false}) {
        SCOPED_TRACE(humans);
        ps::LinePair pair;
        pair.SendAt(1, 2500, "\x1bx\x1bx");
        pair.SendAt(1, 3500, "\x1b\x1b");
        const mailer::EmsiResult r = Answer(pair, "", "", 0, humans);
        EXPECT_EQ(r, humans ? mailer::EmsiResult::HumanCaller : mailer::EmsiResult::NoResponse);
        if (humans) {
            EXPECT_EQ(pair.NowMs(), 3500);
            EXPECT_TRUE(m_receiver.HasLine("Incoming HUMAN CALLER"));
        }
    }
}

TEST_F(EmsiAnswererTest, PresentedPasswordsDecideTheSession)
{
    struct Case
    {
        std::string name;
        std::string addresses;
        std::string password;
        mailer::EmsiResult result;
        std::string our_fields;  // the start of our data
    };
    const Case cases[] = {
        {"right password", "2:999/1@fidonet", "SECRET", mailer::EmsiResult::Complete,
         "{EMSI}{2:999/2.5 2:999/2.9}{SECRET}{8N1,PUA}{ZAP,ARC,FNC}"},
        {"any case", "2:999/1", "secret", mailer::EmsiResult::Complete, "{EMSI}{2:999/2.5 2:999/2.9}{SECRET}"},
        {"wrong password", "2:999/1", "GUESS", mailer::EmsiResult::Refused,
         "{EMSI}{2:999/2.5 2:999/2.9}{BAD_PASSWORD}{HAT}{ZAP,ARC,FNC}"},
        {"none presented", "2:999/1", "", mailer::EmsiResult::Refused,
         "{EMSI}{2:999/2.5 2:999/2.9}{BAD_PASSWORD}{HAT}"},
        {"boss among other AKAs", "2:999/7 2:999/1.0", "X", mailer::EmsiResult::Refused,
         "{EMSI}{2:999/2.5 2:999/2.9}{BAD"},
        // No password here for this caller: none is told, whatever it presents.
        {"boss without password", "2:999/9", "HELLO", mailer::EmsiResult::Complete,
         "{EMSI}{2:999/2.9 2:999/2.5}{}{8N1,PUA}"},
        {"unknown caller", "3:1/1", "", mailer::EmsiResult::Complete, "{EMSI}{2:999/2.5 2:999/2.9}{}{8N1,PUA}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ps::LinePair pair;
        const std::string dat = FrameDat(mailertest::IfcicoStyleDat(c.addresses, c.password, "RH1,PUA", "HYD,ZAP,ZMO"));
        EXPECT_EQ(Answer(pair, dat, "", 1), c.result);
        EXPECT_TRUE(OurDat().starts_with(c.our_fields)) << OurDat();
        EXPECT_EQ(m_packets.size() >= 2 ? m_packets[1].name : "", "EMSI_ACK");  // after the REQ, before our DAT
        EXPECT_EQ(m_remote.system_name, "Test B");
        if (c.result == mailer::EmsiResult::Refused) {
            EXPECT_TRUE(
                m_receiver.HasLine("== Bad password presented by " + m_remote.akas.back() + ", session refused"));
        }
        for (const std::string& line : m_receiver.MailerLines())
            EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
}

// A caller that answers our first request at once and then waits for our reply, as a real mailer does: its
// packet is never thrown away with what came before the request.
TEST_F(EmsiAnswererTest, AnAnswerToTheFirstRequestIsNotLost)
{
    const std::string dat = FrameDat(mailertest::IfcicoStyleDat("3:1/1", "", "RH1,PUA", "HYD,ZAP,ZMO"));
    for (int delay_ms : {0, 1, 200}) {
        SCOPED_TRACE(delay_ms);
        ps::LinePair pair;
        EXPECT_EQ(Answer(pair, dat, "", 1, false, delay_ms), mailer::EmsiResult::Complete);
        EXPECT_EQ(OurDat().substr(0, 7), "{EMSI}{");
    }
}

TEST_F(EmsiAnswererTest, OfferedProtocolsFollowTheCaller)
{
    struct Case
    {
        std::string caller_codes;
        std::string ours;
    };
    const Case cases[] = {
        {"HYD,ZAP,ZMO", "ZAP,ARC,FNC"},
        {"ZMO", "ZMO,ARC,FNC"},
        {"HYD", "ZMO,ARC,FNC"},
    };
    for (const Case& c : cases) {
        mailer::RemoteSessionData r;
        r.compat_codes = c.caller_codes;
        EXPECT_EQ(mailer::AnswerCompatCodes(r), c.ours);
    }
}

TEST_F(EmsiAnswererTest, ThreeBrokenPacketsEndTheCall)
{
    std::string flipped = FrameDat(mailertest::IfcicoStyleDat("3:1/1", "", "", "ZAP"));
    flipped[20] ^= 0x20;
    ps::LinePair pair;
    EXPECT_EQ(Answer(pair, flipped, flipped, 5), mailer::EmsiResult::NoResponse);
    int naks = 0;
    for (const WirePacket& p : m_packets)
        naks += p.name == "EMSI_NAK";
    EXPECT_EQ(naks, 3);
    EXPECT_EQ(OurDat(), "none");

    // A broken one and then a good one go through.
    ps::LinePair again;
    EXPECT_EQ(Answer(again, flipped, FrameDat(mailertest::IfcicoStyleDat("3:1/1", "", "", "ZAP")), 2),
              mailer::EmsiResult::Complete);
}

TEST_F(EmsiAnswererTest, OurTwoSidesAgree)
{
    struct Case
    {
        std::string caller_password;
        mailer::EmsiResult caller, answerer;
    };
    const Case cases[] = {
        {"secret", mailer::EmsiResult::Complete, mailer::EmsiResult::Complete},
        {"guess", mailer::EmsiResult::Refused, mailer::EmsiResult::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller_password);
        ps::LinePair pair;
        ps::ComAttachLine(kPort, pair.TakeEnd(0));
        ps::ComAttachLine(kCallerPort, pair.TakeEnd(1));
        mailer::RemoteSessionData caller_saw;
        mailer::EmsiResult caller_result{};
        std::thread caller([&] {
            mailer::EmsiLink link(kCallerPort);
            caller_result = mailer::RunCallingHandshake(link, {c.caller_password, "2:999/1", false, false}, caller_saw);
            ps::ComClosePort(kCallerPort);  // the call ends with the handshake here
        });
        mailer::EmsiLink link(kPort);
        const mailer::EmsiResult answer_result = mailer::RunAnsweringHandshake(link, {}, m_remote);
        // The line stays up, as for the transfer that would follow, until the caller is done.
        std::uint8_t b = 0;
        const std::int64_t until = ps::ComClockMs(kPort) + 30000;
        while (ps::ComCarrier(kPort) && ps::ComClockMs(kPort) < until)
            (void)ps::ComReadByteTimeout(kPort, b, 1000);
        ps::ComClosePort(kPort);
        caller.join();
        EXPECT_EQ(caller_result, c.caller);
        EXPECT_EQ(answer_result, c.answerer);
        EXPECT_EQ(m_remote.system_name, "Point [One]");
        EXPECT_EQ(m_remote.sysop, "Ann Sysop");
        EXPECT_EQ(m_remote.akas.front(), "2:999/1.0");
        EXPECT_EQ(caller_saw.akas.front(), "2:999/2.5");
        EXPECT_EQ(caller_saw.compat_codes, "ZAP,ARC,FNC");
        EXPECT_EQ(caller_saw.mailer, "Vesk/Morvane 01.12 Win32");
    }
}

}  // namespace
