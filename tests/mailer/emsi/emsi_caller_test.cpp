// The calling side of the handshake on the in-process pair, against scripted answering sides; the pair's
// virtual clock makes the 40- and 60-second limits pass at once.
#include "mailer/emsi/emsi_caller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mailer/emsi/emsi_identity.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/support/emsi_station.h"

namespace {

namespace ps = platform::serial;
using mailertest::FrameDat;
using mailertest::ShortPacket;
using mailertest::WirePacket;

constexpr ps::Port kPort = 20;

std::string IfcicoAnswer(std::string_view password = "", std::string_view link = "RH1")
{
    return mailertest::IfcicoStyleDat("2:999/2@fidonet 2:999/2.5", password, link, "HYD,XMA,EII");
}

class EmsiCallerTest : public mailertest::EmsiStation
{
protected:
    using Reaction = std::function<void(ps::ScriptedPeer&, const WirePacket&)>;

    void SetUp() override
    {
        EmsiStation::SetUp();
        ps::ComAttachLine(kPort, m_pair.TakeEnd(0));
    }
    void TearDown() override
    {
        ps::ComClosePort(kPort);
        EmsiStation::TearDown();
    }

    // The answering side: EMSI_REQ for the first CR that comes, then the reaction to each packet.
    void Answerer(Reaction react)
    {
        mailertest::ScriptAnswerer(
            m_pair, 1,
            [this, react](ps::ScriptedPeer& peer, const WirePacket& p) {
                m_packets.push_back(p);
                if (react)
                    react(peer, p);
            },
            50);
    }

    mailer::EmsiResult Call(mailer::CallerHandshake options = {})
    {
        if (options.own_address.empty())
            options.own_address = "2:999/1";
        mailer::EmsiLink link(kPort);
        return mailer::RunCallingHandshake(link, options, m_remote);
    }

    std::vector<std::string> Names(std::string_view name) const
    {
        std::vector<std::string> out;
        for (const WirePacket& p : m_packets) {
            if (p.name == name)
                out.push_back(p.data);
        }
        return out;
    }

    // Virtual times at which the caller wrote the text.
    std::vector<std::int64_t> TimesOf(std::string_view text) const
    {
        std::vector<std::int64_t> times;
        for (const ps::PairWrite& w : m_pair.Transcript()) {
            if (w.from == 0 && w.bytes.find(text) != std::string::npos)
                times.push_back(w.at_ms);
        }
        return times;
    }

    ps::LinePair m_pair;
    std::vector<WirePacket> m_packets;
    mailer::RemoteSessionData m_remote;
};

TEST_F(EmsiCallerTest, SilentRemoteIsGivenUpAfterFortySeconds)
{
    m_pair.SetScript(1, nullptr);
    EXPECT_EQ(Call(), mailer::EmsiResult::NoResponse);

    // Settled 1 s, then one send a second: EMSI_INQ in seconds 5, 10, 15 and from 20 on, " " CR else.
    std::vector<std::int64_t> inquiries, blanks;
    for (int second = 1; second < 40; ++second) {
        (second % 5 == 0 || second >= 20 ? inquiries : blanks).push_back(1000 + second * 1000);
    }
    EXPECT_EQ(TimesOf("**EMSI_INQC816\r"), inquiries);
    EXPECT_EQ(TimesOf(" \r"), blanks);
    EXPECT_EQ(m_pair.NowMs(), 41000);
    EXPECT_TRUE(m_pair.HungUp(0));
    EXPECT_TRUE(m_receiver.HasLine("Other side does not respond !"));
    EXPECT_TRUE(m_receiver.HasLine("Disconnecting..."));
}

TEST_F(EmsiCallerTest, CompleteExchange)
{
    SetBosses({{"2:999/2", "2:999/1.3", "SECRET"}});
    Answerer([](ps::ScriptedPeer& peer, const WirePacket& p) {
        if (p.name == "EMSI_DAT") {
            peer.Send(ShortPacket("EMSI_ACK") + ShortPacket("EMSI_ACK"), 100);
            peer.Send(FrameDat(IfcicoAnswer("SECRET")), 200);
        }
    });
    mailer::CallerHandshake options;
    options.password = "SECRET";
    ASSERT_EQ(Call(options), mailer::EmsiResult::Complete);

    const auto ours = Names("EMSI_DAT");
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0], "{EMSI}{2:999/1 2:999/1.3}{SECRET}{8N1,PUA}{HYD,ZAP,ZMO,ARC,FNC}{0110}{Vesk/Morvane}{01.12}"
                       "{Win32}{IDENT}{[Point [One]]][Somewhere {far}}][Ann Sysop][-Unpublished-][9600][MO]}");
    EXPECT_TRUE(m_packets.front().crc_ok);
    EXPECT_EQ(Names("EMSI_ACK").size(), 2u);  // ours, twice, for their packet
    EXPECT_EQ(Names("EMSI_INQ").size(), 1u);  // before our packet

    EXPECT_EQ(m_remote.system_name, "Test B");
    EXPECT_EQ(m_remote.mailer, "ifcico 2.14-tx8.10 Thu Mar 23 09:30:41 2023");
    EXPECT_TRUE(m_remote.HasCompatCode("HYD"));
    EXPECT_EQ(m_remote.akas, (std::vector<std::string>{"2:999/2.0", "2:999/2.5"}));
    const std::vector<std::string> lines = {"Establishing EMSI Session",
                                            "EMSI_REQ received",
                                            "Sending EMSI_DAT",
                                            "EMSI_ACK received",
                                            "EMSI_DAT received",
                                            "== Connected to Test B",
                                            "| Main AKA : 2:999/2.0",
                                            "|      AKA : 2:999/2.5",
                                            "| Sysop B",
                                            "| ifcico 2.14-tx8.10 Thu Mar 23 09:30:41 2023"};
    for (const std::string& line : lines)
        EXPECT_TRUE(m_receiver.HasLine(line)) << line;
    for (const std::string& line : m_receiver.MailerLines())
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(EmsiCallerTest, SwitchedOffProtocolsAreNotOffered)
{
    struct Case
    {
        bool no_hydra, no_zedzap;
        std::string codes;
    };
    const Case cases[] = {
        {false, false, "HYD,ZAP,ZMO,ARC,FNC"},
        {true, false, "ZAP,ZMO,ARC,FNC"},
        {false, true, "HYD,ZMO,ARC,FNC"},
        {true, true, "ZAP,ZMO,ARC,FNC"},  // without Hydra, ZedZap always
    };
    for (const Case& c : cases)
        EXPECT_EQ(mailer::CallerCompatCodes(c.no_hydra, c.no_zedzap), c.codes);
}

TEST_F(EmsiCallerTest, RemoteThatRefusesFourTimesEndsTheCall)
{
    Answerer([](ps::ScriptedPeer& peer, const WirePacket& p) {
        if (p.name == "EMSI_DAT")
            peer.Send(ShortPacket("EMSI_NAK"), 100);
    });
    EXPECT_EQ(Call(), mailer::EmsiResult::TooManyNaks);
    EXPECT_EQ(Names("EMSI_DAT").size(), 4u);
    EXPECT_TRUE(m_receiver.HasLine("Remote refused our EMSI-packet"));
}

TEST_F(EmsiCallerTest, UnansweredPacketIsResentUntilTheMinuteIsOver)
{
    Answerer(nullptr);  // asks, then never answers our packet
    EXPECT_EQ(Call(), mailer::EmsiResult::Timeout);
    // Sent at once, again 20 s (and seven more checks) later, and again: the minute from the request ends it.
    const auto dats = TimesOf("**EMSI_DAT");
    ASSERT_EQ(dats.size(), 3u);
    EXPECT_GE(dats[1] - dats[0], 20000);
    EXPECT_LE(dats[1] - dats[0], 22000);
    const std::int64_t started = TimesOf("**EMSI_INQ").front();  // the exchange opens with our EMSI_INQ
    EXPECT_GT(m_pair.NowMs(), started + 60000);
    EXPECT_LE(m_pair.NowMs(), started + 60200);
    EXPECT_TRUE(m_receiver.HasLine("EMSI-packet timeout"));
}

TEST_F(EmsiCallerTest, BrokenAnswersAreNakedAndTheGoodOneTaken)
{
    struct Case
    {
        std::string name;
        std::string first;
    };
    std::string flipped = FrameDat(IfcicoAnswer());
    flipped[flipped.size() - 2] ^= 1;
    const Case cases[] = {
        {"flipped CRC", flipped},
        {"length FFFF", "**EMSI_DATFFFF{EMSI}{1:1/1}"},
        {"truncated", FrameDat(IfcicoAnswer()).substr(0, 60)},
        {"length not hex", "**EMSI_DATzz00{EMSI}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ps::LinePair pair;
        ps::ComAttachLine(kPort, pair.TakeEnd(0));
        int dats = 0, naks = 0;
        mailertest::ScriptAnswerer(pair, 1, [&](ps::ScriptedPeer& peer, const WirePacket& p) {
            if (p.name == "EMSI_DAT" && ++dats == 1)
                peer.Send(ShortPacket("EMSI_ACK") + c.first, 100);
            if (p.name == "EMSI_NAK" && ++naks == 1)
                peer.Send(FrameDat(IfcicoAnswer()), 100);
        });
        mailer::CallerHandshake options;
        options.own_address = "2:999/1";
        mailer::EmsiLink link(kPort);
        EXPECT_EQ(mailer::RunCallingHandshake(link, options, m_remote), mailer::EmsiResult::Complete);
        EXPECT_EQ(naks, 1);
        EXPECT_EQ(m_remote.system_name, "Test B");
        ps::ComClosePort(kPort);
    }
}

TEST_F(EmsiCallerTest, RefusalOfTheAnsweringSideIsTold)
{
    for (const auto& [password, link] : {std::pair{"BAD_PASSWORD", "HAT"}, std::pair{"", "HAT"}}) {
        SCOPED_TRACE(password);
        ps::LinePair pair;
        ps::ComAttachLine(kPort, pair.TakeEnd(0));
        mailertest::ScriptAnswerer(pair, 1, [&](ps::ScriptedPeer& peer, const WirePacket& p) {
            if (p.name == "EMSI_DAT")
                peer.Send(ShortPacket("EMSI_ACK") + FrameDat(IfcicoAnswer(password, link)), 100);
        });
        mailer::EmsiLink line(kPort);
        EXPECT_EQ(mailer::RunCallingHandshake(line, {"WRONG", "2:999/1", false, false}, m_remote),
                  mailer::EmsiResult::Refused);
        ps::ComClosePort(kPort);
    }
}

TEST_F(EmsiCallerTest, LostCarrierEndsTheHandshakeAtOnce)
{
    Answerer([](ps::ScriptedPeer& peer, const WirePacket& p) {
        if (p.name == "EMSI_DAT")
            peer.HangUp(300);
    });
    EXPECT_EQ(Call(), mailer::EmsiResult::Aborted);
    const std::int64_t sent = TimesOf("**EMSI_DAT").front();
    EXPECT_LE(m_pair.NowMs() - sent, 400);
}

}  // namespace
