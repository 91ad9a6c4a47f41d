// The outgoing call against a scripted modem on the in-process pair: what the modem hears, when, and what the call
// answers for each of its replies. The pair's virtual clock makes the 5-, 40- and 60-second limits pass at once,
// and the times of what the modem heard show the pauses.
#include "mailer/session/call_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/config/config_list.h"
#include "core/lines/dial_break.h"
#include "core/lines/line_lists.h"
#include "core/lines/modem_settings.h"
#include "mailer/lines/modem_commands.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/session/call_line.h"
#include "mailer/session/isdn_detection.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/call_charge.h"
#include "platform/serial/com_port.h"
#include "platform/serial/isdn_socket_double.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/transfer/transfer_station.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kFirstPort = 4;   // COM5
constexpr ps::Port kSecondPort = 6;  // COM7

// A reply of the modem to the dial command: after the delay (from the dial's CR), the line; an empty line hangs
// up instead.
struct Reply
{
    int delay_ms = 0;
    std::string text;
};

// One line the modem heard and when its CR came.
struct Heard
{
    std::int64_t at_ms = 0;
    std::string line;
};

class Listener final : public mailer::CallListenerService
{
public:
    void Start(platform::ui::Dialog*) override {}
    void RequestStop() override {}
    bool WaitForEnd(int) override { return true; }
    bool AnsweredCallInProgress() override { return answering; }
    void SetCapiCallAcception(int) override {}
    void AcceptCall(int) override {}
    void RequestLocalLogin() override {}
    bool WaitingOnLine() override { return waiting; }
    void RequestHold() override { events.push_back("hold"); }
    bool HoldAcknowledged() override { return true; }
    void ReleaseHold() override { events.push_back("release"); }

    bool answering = false;
    bool waiting = false;
    std::vector<std::string> events;
};

class Charge final : public mailer::CallChargeService
{
public:
    double CostSinceLastCall() override { return 0; }
    std::string Currency() override { return "EUR"; }
    std::string StartCallCost(const std::string& number) override
    {
        events.push_back("start " + number);
        return "City";
    }
    int ConnectOffset() override { return 60; }
    void ClearCallCost() override { events.push_back("clear"); }

    std::vector<std::string> events;
};

class CallSystemTest : public mailertest::TransferStation
{
protected:
    void SetUp() override
    {
        TransferStation::SetUp();
        SaveModem(0, kFirstPort, "ATZ", "");
        mailer::SetCallListenerService(&m_listener);
        mailer::ClearDialRotation();
        (void)core::ResetDialBreak();
        core::SetDialBreakList(core::CConfigList());
        ps::SetPortOpener([this](ps::Port port, std::string& error) -> std::unique_ptr<ps::Line> {
            m_opened.push_back(port);
            if (m_taken || (port != kFirstPort && port != kSecondPort)) {
                error = "no such line";
                return nullptr;
            }
            m_taken = true;
            return m_pair.TakeEnd(0);
        });
        m_pair.SetScript(1, [this](ps::ScriptedPeer& peer, std::string_view arrived) { Modem(peer, arrived); });
    }
    void TearDown() override
    {
        ps::ComClosePort(kFirstPort);
        ps::ComClosePort(kSecondPort);
        ps::SetPortOpener(nullptr);
        mailer::SetCallListenerService(nullptr);
        (void)core::ResetDialBreak();
        core::SetDialBreakList(core::CConfigList());
        TransferStation::TearDown();
    }

    void SaveModem(int second, ps::Port port, const std::string& init1, const std::string& dial_init)
    {
        core::ModemSettings m = core::DefaultModemSettings();
        m.comPort = port + 1;
        m.init1 = init1;
        m.command1 = dial_init;
        ASSERT_EQ(core::SaveModemConfig(second, m), core::ModemSaveResult::Saved);
    }

    // The modem: echoes each command line, answers AT commands with m_init_reply and the dial with m_replies;
    // after a CONNECT it says nothing more (no mailer answers behind it).
    void Modem(ps::ScriptedPeer& peer, std::string_view arrived)
    {
        if (m_connected) {
            Mailer(peer, arrived);
            return;
        }
        m_buffer.append(arrived);
        std::size_t cr;
        while ((cr = m_buffer.find('\r')) != std::string::npos) {
            std::string line = m_buffer.substr(0, cr);
            m_buffer.erase(0, cr + 1);
            if (line.empty())
                continue;
            m_heard.push_back({peer.NowMs(), line});
            if (m_echo)
                peer.Send(line + "\r");
            if (line.starts_with("ATD")) {
                m_lamps_at_dial = Lamps();
                if (m_abort_on_dial)
                    mailer::MailerAbortState() = mailer::kAbortRequested;
                for (const Reply& r : m_replies) {
                    if (r.text.empty()) {
                        peer.HangUp(r.delay_ms);
                        continue;
                    }
                    peer.Send("\r\n" + r.text + "\r\n", r.delay_ms);
                    m_connected = m_connected || r.text.starts_with("CONNECT");
                }
            } else if (!m_init_reply.empty()) {
                peer.Send("\r\n" + m_init_reply + "\r\n", 20);
            }
        }
    }

    // The mailer behind the modem, when it offers codes: EMSI_REQ for the first CR, then its EMSI_DAT with them.
    void Mailer(ps::ScriptedPeer& peer, std::string_view arrived)
    {
        if (m_remote_codes.empty())
            return;
        if (!m_asked)
            m_lamps_connected = Lamps();
        if (!m_asked && arrived.find('\r') != std::string_view::npos) {
            m_asked = true;
            peer.Send(mailertest::ShortPacket("EMSI_REQ"), 50);
        }
        m_emsi.append(arrived);
        for (const mailertest::WirePacket& p : mailertest::TakePackets(m_emsi)) {
            if (p.name == "EMSI_DAT")
                peer.Send(mailertest::ShortPacket("EMSI_ACK") +
                              mailertest::FrameDat(
                                  mailertest::IfcicoStyleDat("2:999/2@fidonet", "secret", "RH1", m_remote_codes)),
                          100);
        }
    }

    mailer::CallOutcome Call(const std::string& number, bool no_hydra = false)
    {
        mailer::CallRequest request;
        request.number = number;
        request.password = "secret";
        request.outbound_directory = m_dir / "outbound/2_999_2";
        request.own_address = "2:999/2.1";
        request.no_hydra = no_hydra;
        mailer::OutboundCallSystem calls;
        return calls.CallSystem(request);
    }

    // A new line for the next call of the same test.
    void NextCall()
    {
        m_pair2 = std::make_unique<ps::LinePair>();
        m_pair2->SetScript(1, [this](ps::ScriptedPeer& peer, std::string_view arrived) { Modem(peer, arrived); });
        ps::SetPortOpener([this](ps::Port, std::string&) { return m_pair2->TakeEnd(0); });
        m_connected = false;
        m_asked = false;
        m_buffer.clear();
        m_emsi.clear();
    }

    std::vector<std::string> HeardLines() const
    {
        std::vector<std::string> lines;
        for (const Heard& h : m_heard)
            lines.push_back(h.line);
        return lines;
    }

    bool Logged(const std::string& line) { return m_receiver.HasLine(line); }

    // The mailer window's two outgoing-call lamps.
    static std::vector<int> Lamps()
    {
        return {mailer::LampWord(mailer::Lamp::Outgoing1).load(), mailer::LampWord(mailer::Lamp::Outgoing2).load()};
    }

    ps::LinePair m_pair;
    std::unique_ptr<ps::LinePair> m_pair2;
    Listener m_listener;
    bool m_taken = false;
    std::vector<ps::Port> m_opened;
    std::string m_buffer;
    std::vector<Heard> m_heard;
    bool m_echo = true;
    bool m_connected = false;
    bool m_abort_on_dial = false;
    std::string m_init_reply = "OK";
    std::string m_remote_codes;
    bool m_asked = false;
    std::string m_emsi;
    std::vector<Reply> m_replies;
    std::vector<int> m_lamps_at_dial;
    std::vector<int> m_lamps_connected;
};

TEST_F(CallSystemTest, EachReplyOfTheModemGivesItsResult)
{
    struct Case
    {
        const char* name;
        std::string init_reply;
        std::vector<Reply> replies;
        int result;
        std::vector<std::string> logged;
        std::int64_t at_least_ms;  // virtual time the call took at least
    };
    const std::vector<Case> cases = {
        {"init ERROR", "ERROR", {}, mailer::kCallLineBusy, {"<< ERROR", "Unable to initialise modem!"}, 0},
        {"init silent",
         "",
         {},
         mailer::kCallLineBusy,
         {"MODEM DOES NOT RESPOND !", "Unable to initialise modem!"},
         5000},
        {"busy", "OK", {{3000, "BUSY"}}, mailer::kCallNoConnection, {"Calling ATDP0002", "<< BUSY"}, 3000},
        {"no carrier", "OK", {{20000, "NO CARRIER"}}, mailer::kCallNoConnection, {"<< NO CARRIER"}, 20000},
        {"no reply in 60 s", "OK", {}, mailer::kCallNoConnection, {"== Modem timeout"}, 60000},
        // Connected, but no mailer answers the handshake: 40 s later the call failed, no false success.
        {"ringing, then a silent mailer",
         "OK",
         {{2000, "RING"}, {4000, "RINGING"}, {6000, "CONNECT 33600"}},
         mailer::kCallEmsiFailed,
         {"<< RINGING", "== Carrier detected", "<< CONNECT 33600"},
         46000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCall();
        m_heard.clear();
        m_init_reply = c.init_reply;
        m_replies = c.replies;
        const std::int64_t begin = m_pair2->NowMs();
        EXPECT_EQ(Call("0002").result, c.result);
        EXPECT_GE(m_pair2->NowMs() - begin, c.at_least_ms);
        for (const std::string& line : c.logged)
            EXPECT_TRUE(Logged(line)) << line;
        ASSERT_FALSE(m_heard.empty());
        EXPECT_EQ(m_heard.front().line, "ATZ");
        const bool dialled = !c.replies.empty() || c.result == mailer::kCallNoConnection;
        EXPECT_EQ(m_heard.size() > 1 && m_heard[1].line == "ATDP0002", dialled);
        EXPECT_FALSE(ps::ComPortValid(kFirstPort));  // closed by EndCall
        EXPECT_EQ(mailer::CallLine().in_session, 0);
        EXPECT_EQ(mailer::DialElapsedSeconds(), 0);
    }
}

TEST_F(CallSystemTest, NoProtocolBothSidesOfferIsAFailedCall)
{
    const std::string bundle = MakeFile(m_dir / "outbound/2_999_2/0000FFFF.MO0", 3000);
    struct Case
    {
        const char* codes;
        bool no_hydra;
    };
    for (const Case& c : {Case{"XMA,EII", false}, Case{"HYD,XMA", true}}) {
        SCOPED_TRACE(c.codes);
        NextCall();
        m_remote_codes = c.codes;
        m_replies = {{1000, "CONNECT 33600"}};
        EXPECT_EQ(Call("0002", c.no_hydra).result, mailer::kCallEmsiFailed);
        EXPECT_TRUE(Logged("No valid protocols"));
        EXPECT_TRUE(std::filesystem::exists(bundle));
    }
    // Both connected calls are in the history, with the boss's identity.
    const std::string history = testsupport::ReadFileText(m_dir / "outbound.hst");
    EXPECT_NE(history.find("2:999/2.0 Sysop B (00-0-00000B)"), std::string::npos) << history;
}

TEST_F(CallSystemTest, TheChargeStartsAtTheConnectAndTheHistoryCountsTheConnectOffset)
{
    Charge charge;
    mailer::SetCallChargeService(&charge);
    m_remote_codes = "XMA";
    m_replies = {{1000, "CONNECT 33600"}};
    EXPECT_EQ(Call("0002").result, mailer::kCallEmsiFailed);
    mailer::SetCallChargeService(nullptr);
    EXPECT_EQ(charge.events, (std::vector<std::string>{"clear", "start 0002", "clear"}));
    EXPECT_TRUE(Logged("Charging Zone <City>"));
    const std::string history = testsupport::ReadFileText(m_dir / "outbound.hst");
    EXPECT_NE(history.find("\t00:01:0"), std::string::npos) << history;  // a minute before the connect
}

TEST_F(CallSystemTest, ADollarNumberGoesOverAnIsdnLineWhereOneIsThere)
{
    auto isdn = std::make_shared<ps::IsdnSocketDouble>();
    ps::SetIsdnBackend(isdn);
    isdn->SetDialResult(2);
    EXPECT_EQ(Call("$0-002").result, mailer::kCallNoConnection);
    EXPECT_TRUE(Logged("CAPI registered"));
    EXPECT_TRUE(Logged("ISDN reports BUSY or NO ANSWER !"));
    EXPECT_EQ(isdn->Dialled(), std::vector<std::string>{"0002"});  // digits only

    // Connected, and the remote drops the call at once: the session sees the line go.
    isdn->SetDialResult(1);
    std::thread remote([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            if (const auto line = isdn->RemoteLine()) {
                line->HangUp();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(Call("$0002").result, mailer::kCallAborted);
    remote.join();
    ps::SetIsdnBackend(nullptr);
    EXPECT_TRUE(Logged("Successful ISDN-CONNECT"));
    EXPECT_TRUE(Logged("== Disconnect from ISDN detected"));
    EXPECT_TRUE(m_heard.empty());  // no modem was used
}

TEST_F(CallSystemTest, TildesPauseTheInitStringAndTheDialInitFollows)
{
    SaveModem(0, kFirstPort, "ATZ~~ATX4", "ATM0");
    m_replies = {{100, "BUSY"}};
    EXPECT_EQ(Call("0002").result, mailer::kCallNoConnection);
    // The modem got "ATZ", then 500 ms nothing, then "ATX4" and the CR.
    std::int64_t z = -1, x = -1;
    for (const ps::PairWrite& w : m_pair.Transcript()) {
        if (w.from != 0)
            continue;
        if (w.bytes.find('Z') != std::string::npos && z < 0)
            z = w.at_ms;
        if (w.bytes.find('X') != std::string::npos && x < 0)
            x = w.at_ms;
    }
    ASSERT_GE(z, 0);
    ASSERT_GE(x, 0);
    EXPECT_GE(x - z, 500);
    EXPECT_LT(x - z, 700);
    EXPECT_TRUE(Logged("Sending dial-init to modem"));
    EXPECT_EQ(HeardLines(), (std::vector<std::string>{"ATZATX4", "ATM0", "ATDP0002"}));
}

TEST_F(CallSystemTest, TheDialTicksEachSecondUntilItsSixtySecondsAreOver)
{
    m_echo = false;
    ps::ComAttachLine(kFirstPort, m_pair.TakeEnd(0));
    m_taken = true;
    std::vector<int> ticks;
    const mailer::DialReply reply =
        mailer::DialModem(kFirstPort, "ATDT", "0002", {}, [&](int seconds) { ticks.push_back(seconds); });
    EXPECT_TRUE(reply.timed_out);
    EXPECT_FALSE(reply.connected);
    EXPECT_EQ(HeardLines(), std::vector<std::string>{"ATDT0002"});
    ASSERT_GE(ticks.size(), 55u);
    EXPECT_LE(ticks.size(), 60u);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i], ticks[i - 1] + 1);
    EXPECT_GE(ticks.back(), 58);
}

TEST_F(CallSystemTest, AlternativeNumbersAreDialledInTurn)
{
    std::vector<std::string> dialled;
    for (int i = 0; i < 3; ++i) {
        NextCall();
        m_heard.clear();
        m_replies = {{100, "BUSY"}};
        EXPECT_EQ(Call("0002[0003").result, mailer::kCallNoConnection);
        ASSERT_EQ(m_heard.size(), 2u);
        dialled.push_back(m_heard[1].line);
    }
    EXPECT_EQ(dialled, (std::vector<std::string>{"ATDP0002", "ATDP0003", "ATDP0002"}));
    std::string number = "0002[0003";
    mailer::ClearDialRotation();
    mailer::NextDialNumber(number);
    EXPECT_EQ(number, "0002");
}

TEST_F(CallSystemTest, AnAbortWhileDiallingEndsTheCallAsAborted)
{
    m_abort_on_dial = true;
    m_replies = {{30000, "CONNECT 33600"}};
    EXPECT_EQ(Call("0002").result, mailer::kCallAborted);
    EXPECT_EQ(mailer::MailerAbortState(), mailer::kAbortHonoured);
    EXPECT_TRUE(Logged("== Session aborted by user"));
    EXPECT_FALSE(ps::ComPortValid(kFirstPort));
    EXPECT_LT(m_pair.NowMs(), 30000);  // it did not wait for the connect
}

TEST_F(CallSystemTest, ADollarNumberTakesTheSecondModemOnlyWhenTheSwitchIsOn)
{
    // Switch off: there is no ISDN line here, so the registration fails and nothing is dialled.
    EXPECT_EQ(Call("$0002").result, mailer::kCallStopped);
    EXPECT_TRUE(Logged("Try to register ISDN-CAPI"));
    EXPECT_TRUE(Logged("Register CAPI failed"));
    EXPECT_TRUE(m_heard.empty());

    core::CConfigList isdn;
    isdn.INT1 = 1;
    ASSERT_EQ(isdn.SaveList(mailer::kIsdnListFile, 0), 1);
    SaveModem(1, kSecondPort, "ATZ2", "");
    m_replies = {{100, "NO CARRIER"}};
    EXPECT_EQ(Call("$0002").result, mailer::kCallNoConnection);
    EXPECT_TRUE(Logged("Using second modem"));
    EXPECT_EQ(m_opened.back(), kSecondPort);
    EXPECT_EQ(HeardLines(), (std::vector<std::string>{"ATZ2", "ATDP0002"}));
}

TEST_F(CallSystemTest, TheListenerKeepsOrHandsOverTheLine)
{
    ps::ComAttachLine(kFirstPort, m_pair.TakeEnd(0));  // the hold's pause runs on the line's clock
    m_taken = true;
    m_listener.answering = true;
    EXPECT_EQ(Call("0002").result, mailer::kCallLineBusy);
    EXPECT_TRUE(m_heard.empty());
    EXPECT_EQ(m_listener.events, std::vector<std::string>{"release"});

    m_listener.answering = false;
    m_listener.waiting = true;
    m_listener.events.clear();
    NextCall();
    ps::ComAttachLine(kFirstPort, m_pair2->TakeEnd(0));
    m_replies = {{100, "BUSY"}};
    EXPECT_EQ(Call("0002").result, mailer::kCallNoConnection);
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"hold", "release"}));
}

TEST_F(CallSystemTest, TheDialBreakDelaysTheCallOrEndsItOnAnAbort)
{
    core::CConfigList breaks;
    breaks.INT1 = 1;
    breaks.AddTail("1");
    breaks.AddTail("3600");
    breaks.AddTail("45");
    core::SetDialBreakList(breaks);
    ps::ComAttachLine(kFirstPort, m_pair.TakeEnd(0));  // the delay runs on the line's clock
    m_taken = true;
    m_replies = {{100, "BUSY"}};
    (void)core::RecordDialAttempt();
    EXPECT_EQ(Call("0002").result, mailer::kCallNoConnection);
    EXPECT_TRUE(Logged("Delaying next call 45 sec."));
    EXPECT_GE(m_pair.NowMs(), 45000);
    EXPECT_EQ(HeardLines(), (std::vector<std::string>{"ATZ", "ATDP0002"}));

    NextCall();
    m_heard.clear();
    ps::ComAttachLine(kFirstPort, m_pair2->TakeEnd(0));
    mailer::MailerAbortState() = mailer::kAbortRequested;
    EXPECT_EQ(Call("0002").result, mailer::kCallStopped);
    EXPECT_EQ(mailer::MailerAbortState(), mailer::kAbortHonoured);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(CallSystemTest, TheLampOfTheLineBlinksWhileDiallingAndStaysOnWhileConnected)
{
    const std::vector<int> off = {mailer::kLampOff, mailer::kLampOff};
    m_remote_codes = "XMA,EII";
    m_replies = {{1000, "CONNECT 33600"}};
    EXPECT_EQ(Call("0002").result, mailer::kCallEmsiFailed);
    EXPECT_EQ(m_lamps_at_dial, (std::vector<int>{mailer::kLampBlinking, mailer::kLampOff}));
    EXPECT_EQ(m_lamps_connected, (std::vector<int>{mailer::kLampOn, mailer::kLampOff}));
    EXPECT_EQ(Lamps(), off);

    // The second modem has the second lamp; a call that gets no connection puts it out.
    core::CConfigList isdn;
    isdn.INT1 = 1;
    ASSERT_EQ(isdn.SaveList(mailer::kIsdnListFile, 0), 1);
    SaveModem(1, kSecondPort, "ATZ2", "");
    NextCall();
    m_replies = {{100, "NO CARRIER"}};
    EXPECT_EQ(Call("$0002").result, mailer::kCallNoConnection);
    EXPECT_EQ(m_lamps_at_dial, (std::vector<int>{mailer::kLampOff, mailer::kLampBlinking}));
    EXPECT_EQ(Lamps(), off);
}

}  // namespace
