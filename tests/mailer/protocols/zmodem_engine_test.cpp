// The ZModem engine on the in-process pair: the outgoing call's session against the protocol library on the
// other end, and both directions against scripted peers for what lrzsz never does: a receiver with a buffer,
// a remote that sends itself, a remote command, ZEOF at the wrong offset, a silent line, hostile names.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "mailer/protocols/zmodem/zfile_info.h"
#include "mailer/protocols/zmodem/zmodem_frame.h"
#include "mailer/protocols/zmodem/zmodem_library_engine.h"
#include "mailer/protocols/zmodem/zmodem_receiver.h"
#include "mailer/protocols/zmodem/zmodem_sender.h"
#include "mailer/protocols/zmodem/zmodem_session.h"
#include "mailer/transfer/transfer_texts.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "platform/zmodemlib/zmodem_library.h"
#include "tests/mailer/protocols/zmodem_script.h"
#include "tests/mailer/transfer/transfer_station.h"

namespace {

namespace fs = std::filesystem;
namespace ps = platform::serial;
namespace zl = platform::zmodemlib;
using namespace mailer;
using mailertest::ZScript;
using mailertest::ZSeen;

constexpr ps::Port kOurs = 14;
constexpr ps::Port kTheirs = 15;

class ZModemEngine : public mailertest::TransferStation
{
protected:
    void TearDown() override
    {
        ps::ComClosePort(kOurs);
        ps::ComClosePort(kTheirs);
        zl::SetZModemEngine(nullptr);
        TransferStation::TearDown();
    }
    ZEnd Send(ZScript& script, const std::vector<OutgoingFile>& files, ZScript::React react,
              std::vector<std::string>* sent = nullptr)
    {
        ps::LinePair pair;
        ps::ComAttachLine(kOurs, pair.TakeEnd(0));
        script.Attach(pair, 1, std::move(react));
        CarrierLine line(kOurs);
        ZModemLink link(line);
        SessionSendFiles sending(files, m_dir / "Outbound/2_999_2");
        ZModemSender sender(link, sending);
        const ZEnd end = sender.Run();
        if (sent)
            *sent = sending.SentPaths();
        m_now = pair.NowMs();
        ps::ComClosePort(kOurs);
        return end;
    }
    ZEnd Receive(ZScript& script, ZScript::React react)
    {
        ps::LinePair pair;
        ps::ComAttachLine(kOurs, pair.TakeEnd(0));
        script.Attach(pair, 1, std::move(react));
        CarrierLine line(kOurs);
        ZModemLink link(line);
        SessionReceiveFiles receiving;
        ZModemReceiver receiver(link, receiving);
        const ZEnd end = receiver.Run();
        m_now = pair.NowMs();
        ps::ComClosePort(kOurs);
        return end;
    }

    std::int64_t m_now = 0;
};

// A receiver as the published protocol has it, with a buffer of the given length (0: streaming).
ZScript::React Receiver(std::size_t buffer)
{
    struct State
    {
        std::int64_t pos = 0;
        int last_header = -1;
    };
    auto state = std::make_shared<State>();
    return [buffer, state](ps::ScriptedPeer& peer, const ZSeen& f) {
        const ZHeaderData rinit{static_cast<std::uint8_t>(buffer), static_cast<std::uint8_t>(buffer >> 8), 0,
                                kZCanFdx | kZCanOvio | kZCanFc32};
        if (f.header) {
            state->last_header = f.type;
            if (f.type == kZRqInit || f.type == kZEof)
                peer.Send(ZScript::Hex(kZRInit, rinit), 1);
            else if (f.type == kZData)
                state->pos = ZPositionOf(f.data);
            else if (f.type == kZFin)
                peer.Send(ZScript::Hex(kZFin, 0), 1);
            return;
        }
        if (state->last_header == kZFile) {
            peer.Send(ZScript::Hex(kZRpos, 0), 1);
            return;
        }
        state->pos += static_cast<std::int64_t>(f.bytes.size());
        if (f.frame_end == kZCrcW)
            peer.Send(ZScript::Hex(kZAck, state->pos), 1);
    };
}

TEST_F(ZModemEngine, TheCallingSessionAgainstTheLibraryOnTheOtherEnd)
{
    const std::string out = m_dir / "Outbound/2_999_2";
    // 6 x 512, 6 x 1024 and 3 x 2048 bytes: the file ends where a block of the length in use would start.
    const std::string ours = MakeFile(out + "/0000ABCD.SU1", 15360, 1);
    const std::string theirs = MakeFile(m_dir / "theirs/b2a.bin", 99999, 2);
    const std::string theirs_deleted = MakeFile(m_dir / "theirs/gone.pkt", 10, 3);
    ps::LinePair pair;
    ps::ComAttachLine(kOurs, pair.TakeEnd(0));
    ps::ComAttachLine(kTheirs, pair.TakeEnd(1));
    InstallZModemLibrary();
    std::vector<std::string> events;
    const zl::ProgressHook hook = [&](ps::Port, int event, std::int64_t position, zl::ZModemFileInfo& file) {
        if (event != zl::kEventProgress)
            events.push_back(std::to_string(event) + " " + file.name + " " + std::to_string(position));
        return zl::kHookGoOn;
    };
    int received = -1, sent = -1;
    std::string text = m_dir / "answered";
    std::thread other([&] {
        received = zl::ZModemReceive(kTheirs, text, hook, 0);
        sent = zl::ZModemSend(kTheirs, {theirs, "+" + theirs_deleted}, hook, false);
        ps::ComClosePort(kTheirs);
    });
    const TransferOutcome result = ZModemSession({kOurs, {{ours, true}}, out}, RemoteSessionData{});
    ps::ComClosePort(kOurs);
    other.join();

    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.sent_paths, std::vector<std::string>{ours});
    EXPECT_EQ(received, 1);
    EXPECT_EQ(text, "OK");
    EXPECT_EQ(sent, 2);
    EXPECT_FALSE(fs::exists(ours));
    EXPECT_EQ(fs::file_size(m_dir / "answered/0000ABCD.SU1"), 15360u);
    EXPECT_EQ(testsupport::ReadFileBytes(Inbound() + "/B2A.BIN"), testsupport::ReadFileBytes(theirs));
    EXPECT_TRUE(fs::exists(theirs));
    EXPECT_FALSE(fs::exists(theirs_deleted));  // sent with its "+"
    EXPECT_EQ(events, (std::vector<std::string>{"5 0000ABCD.SU1 0", "10 0000ABCD.SU1 0", "1 0000ABCD.SU1 15360",
                                                "6 0000ABCD.SU1 15360", "129 0000ABCD.SU1 15360", "8 B2A.BIN 0",
                                                "7 B2A.BIN 99999", "129 B2A.BIN 99999", "8 GONE.PKT 0", "7 GONE.PKT 10",
                                                "130 GONE.PKT 10", "129 GONE.PKT 10"}));
    // The file ended on a whole block: its last subpacket is an empty ZCRCE.
    EXPECT_NE(SessionLog().find("zsdata: Len-0 Frame-68"), std::string::npos);
    EXPECT_TRUE(m_receiver.HasLine("== Xfer status: [OK]"));
}

TEST_F(ZModemEngine, AReceiverBufferOf4096MakesTheSenderWait)
{
    const std::string file = MakeFile(m_dir / "files/A.BIN", 10000);
    ZScript script;
    std::vector<std::string> sent;
    const ZEnd end = Send(script, {{file, false}}, Receiver(4096), &sent);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(sent, std::vector<std::string>{file});
    // ZFILE's subpacket, then six blocks of 512 and one of 1024 (the length doubles after six): that one reaches
    // 4096 and ends with ZCRCW, and the next data come only after our ZACK, behind a new ZDATA.
    std::vector<int> ends = script.FrameEnds();
    ASSERT_GE(ends.size(), 10u);
    EXPECT_EQ(std::vector<int>(ends.begin() + 1, ends.begin() + 8),
              (std::vector<int>{kZCrcG, kZCrcG, kZCrcG, kZCrcG, kZCrcG, kZCrcG, kZCrcW}));
    const std::vector<int> types = script.HeaderTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), kZData), 3);  // 0, 4096 and 8192
    EXPECT_EQ(script.Outside().substr(0, 2), "rz");
    EXPECT_TRUE(script.Outside().ends_with("OO"));
}

TEST_F(ZModemEngine, AnEmptyListAsksEndsAndSaysOverAndOut)
{
    ZScript script;
    const ZEnd end = Send(script, {}, Receiver(0));
    EXPECT_EQ(end.code, 0);
    const std::vector<int> types = script.HeaderTypes();
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 3), (std::vector<int>{kZRqInit, kZRqInit, kZFin}));
    EXPECT_TRUE(script.Outside().ends_with("OO"));
}

// The other side missed our receiving side's closing ZFIN and repeats its own: it gets ours again, turns to
// receiving and our batch goes through (without the answer the sender's tries ran out on the repeated ZFIN).
TEST_F(ZModemEngine, ARemoteStillEndingItsBatchGetsOurZfinAndThenReceives)
{
    ZScript script;
    auto finished = std::make_shared<bool>(false);
    const ZScript::React receiver = Receiver(0);
    const ZEnd end = Send(script, {}, [finished, receiver](ps::ScriptedPeer& peer, const ZSeen& f) {
        if (!*finished) {
            if (f.header && f.type == kZFin) {
                *finished = true;  // our ZFIN: the remote's batch is over, it receives now
                peer.Send("OO", 1);
                peer.Send(ZScript::Hex(kZRInit, ZHeaderData{0, 0, 0, kZCanFdx | kZCanOvio | kZCanFc32}), 1);
            } else if (f.header && f.type == kZRqInit) {
                peer.Send(ZScript::Hex(kZFin, 0), 1);  // still ending its own batch
            }
            return;
        }
        receiver(peer, f);
    });
    EXPECT_EQ(end.code, 0);
    EXPECT_TRUE(*finished);
    EXPECT_NE(SessionLog().find("its ZFIN answered"), std::string::npos) << SessionLog();
    EXPECT_TRUE(script.Outside().ends_with("OO"));
}

TEST_F(ZModemEngine, UnreadableEntriesArePassedOver)
{
    const std::string b = MakeFile(m_dir / "files/B.BIN", 100);
    ZScript script;
    std::vector<std::string> sent;
    EXPECT_EQ(Send(script, {{m_dir / "files/missing.bin", false}, {b, false}}, Receiver(0), &sent).code, 0);
    EXPECT_EQ(sent, std::vector<std::string>{b});
    EXPECT_NE(SessionLog().find("-HSEND: Unable to open " + (m_dir / "files/missing.bin")), std::string::npos);
}

TEST_F(ZModemEngine, ARemoteThatSendsItself)
{
    // Its ZRQINIT carrying ZCOMMAND is waited out; a ZRQINIT after our ZFILE ends the run.
    const std::string file = MakeFile(m_dir / "files/A.BIN", 100);
    ZScript script;
    int rqinits = 0;
    const ZEnd end = Send(script, {{file, false}}, [&](ps::ScriptedPeer& peer, const ZSeen& f) {
        if (f.header && f.type == kZRqInit && ++rqinits == 1) {
            peer.Send(ZScript::Hex(kZRqInit, ZHeaderData{kZCommand, 0, 0, 0}), 1);
            peer.Send(ZScript::Hex(kZRInit, ZHeaderData{0, 0, 0, kZCanFc32}), 3000);
        }
        if (!f.header && f.frame_end == kZCrcW)
            peer.Send(ZScript::Hex(kZRqInit, 0), 1);
    });
    EXPECT_EQ(end.code, kZModemLocalAbort);
    EXPECT_EQ(end.reason, ZEndReason::BadStructure);
    EXPECT_NE(SessionLog().find("zmodem: remote is sender"), std::string::npos);
}

// A sender as a script: ZFILE with the name when it hears our first ZRINIT, the data at the position we ask
// for, ZEOF at eof (default: the end), ZFIN after the file.
struct ScriptedSender
{
    std::string name = "FILE.BIN";
    std::string data;
    std::int64_t eof = -1;
    int zrinits = 0;
    bool done = false;

    ZScript::React React()
    {
        return [this](ps::ScriptedPeer& peer, const ZSeen& f) {
            if (!f.header)
                return;
            if (f.type == kZRInit && ++zrinits == 1) {
                const std::vector<std::uint8_t> info =
                    BuildZFileInfo(name, static_cast<std::int64_t>(data.size()), 1600000000);
                peer.Send(ZScript::Bin32(kZFile, 0) +
                              ZScript::Data32(std::string_view(reinterpret_cast<const char*>(info.data()), info.size()),
                                              kZCrcW),
                          1);
            } else if (f.type == kZRInit || f.type == kZSkip || f.type == kZFerr) {
                peer.Send(ZScript::Hex(kZFin, 0), 1);
            } else if (f.type == kZRpos) {
                const std::int64_t at = ZPositionOf(f.data);
                const std::int64_t end = eof >= 0 && at < eof ? eof : static_cast<std::int64_t>(data.size());
                std::string frames = ZScript::Bin32(kZData, at);
                const std::int64_t stop = eof >= 0 && at == 0 ? static_cast<std::int64_t>(data.size()) / 2
                                                              : static_cast<std::int64_t>(data.size());
                frames += ZScript::Data32(
                    std::string_view(data).substr(static_cast<std::size_t>(at), static_cast<std::size_t>(stop - at)),
                    kZCrcE);
                frames += ZScript::Bin32(kZEof, at == 0 && eof >= 0 ? end : stop);
                peer.Send(frames, 1);
            } else if (f.type == kZFin) {
                done = true;
                peer.Send("OO", 1);
            }
        };
    }
};

TEST_F(ZModemEngine, HostileNamesLandInTheInbound)
{
    for (const char* name : {"../x", "a\\b", "..\\..\\..\\etc\\passwd"}) {
        SCOPED_TRACE(name);
        ScriptedSender sender;
        sender.name = name;
        sender.data = "payload";
        ZScript script;
        EXPECT_EQ(Receive(script, sender.React()).code, 0);
        EXPECT_TRUE(sender.done);
    }
    EXPECT_EQ(testsupport::ReadFileText(Inbound() + "/x"), "payload");
    EXPECT_EQ(testsupport::ReadFileText(Inbound() + "/b"), "payload");
    EXPECT_EQ(testsupport::ReadFileText(Inbound() + "/passwd"), "payload");
    EXPECT_FALSE(fs::exists(m_dir / "x"));
}

TEST_F(ZModemEngine, AZeofAtTheWrongOffsetAsksForThePositionAgain)
{
    ScriptedSender sender;
    sender.data = std::string(4000, 'z');
    sender.eof = 4000;  // claimed after only the first half was sent
    ZScript script;
    EXPECT_EQ(Receive(script, sender.React()).code, 0);
    std::vector<std::int64_t> asked;
    for (const ZSeen& f : script.Heard())
        if (f.header && f.type == kZRpos)
            asked.push_back(ZPositionOf(f.data));
    EXPECT_EQ(asked, (std::vector<std::int64_t>{0, 2000}));
    EXPECT_EQ(testsupport::ReadFileText(Inbound() + "/FILE.BIN"), sender.data);
    EXPECT_NE(SessionLog().find("rx_zmodem: ZEOF at 4000, not at 2000"), std::string::npos);
}

TEST_F(ZModemEngine, AZeofWithoutAFileAndARemoteCommand)
{
    const std::string marker = m_dir / "ran";
    ZScript script;
    const ZEnd end = Receive(script, [&](ps::ScriptedPeer& peer, const ZSeen& f) {
        if (f.header && f.type == kZRInit) {
            peer.Send(ZScript::Bin32(kZEof, 100), 1);  // nothing is open: it does nothing
            peer.Send(ZScript::Bin32(kZCommand, 0) + ZScript::Data32("touch " + marker + std::string(1, '\0'), kZCrcW),
                      2);
        }
    });
    EXPECT_EQ(end.code, kZModemLocalAbort);
    EXPECT_FALSE(fs::exists(marker));  // never run
    const std::vector<int> types = script.HeaderTypes();
    EXPECT_EQ(types.back(), kZCompl);
    EXPECT_NE(SessionLog().find("rx_zmodem: command: \"touch " + marker + "\""), std::string::npos);
}

TEST_F(ZModemEngine, ASilentLineEndsBothDirections)
{
    ZScript quiet_receiver;
    const ZEnd sent = Send(quiet_receiver, {}, nullptr);
    EXPECT_EQ(sent.code, kZModemLocalAbort);
    EXPECT_EQ(sent.reason, ZEndReason::Timeout);
    EXPECT_EQ(quiet_receiver.HeaderTypes(), std::vector<int>(10, kZRqInit));
    EXPECT_GE(m_now, 100000);
    EXPECT_NE(SessionLog().find("tx_zmodem: out of tries"), std::string::npos);

    ZScript quiet_sender;
    const ZEnd received = Receive(quiet_sender, nullptr);
    EXPECT_EQ(received.code, kZModemLocalAbort);
    EXPECT_EQ(received.reason, ZEndReason::Timeout);
    EXPECT_EQ(quiet_sender.HeaderTypes(), std::vector<int>(10, kZRInit));
    EXPECT_NE(SessionLog().find("rx_zmodem: tries reached miximal count"), std::string::npos);
}

TEST_F(ZModemEngine, TheLibraryStatuses)
{
    InstallZModemLibrary();
    struct Case
    {
        const char* what;
        std::string from_remote;  // sent when our first header is heard
        int hook_answer;
        int status;
    };
    const Case cases[] = {
        {"a silent line", "", zl::kHookGoOn, zl::kZModemTimeout},
        {"the remote cancels", std::string(8, '\x18'), zl::kHookGoOn, zl::kZModemGotCanceled},
        {"the caller's hook ends it", "", zl::kHookAbort, zl::kZModemCanceled},
        {"a remote command", ZScript::Bin32(kZCommand, 0) + ZScript::Data32(std::string("x\0", 2), kZCrcW),
         zl::kHookGoOn, zl::kZModemBadStructure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ps::LinePair pair;
        ps::ComAttachLine(kOurs, pair.TakeEnd(0));
        ZScript script;
        bool said = false;
        script.Attach(pair, 1, [&](ps::ScriptedPeer& peer, const ZSeen& f) {
            if (f.header && !said && !c.from_remote.empty()) {
                said = true;
                peer.Send(c.from_remote, 1);
            }
        });
        std::string dir = m_dir / "lib";
        const int answer = c.hook_answer;
        const int status = zl::ZModemReceive(
            kOurs, dir, [answer](ps::Port, int, std::int64_t, zl::ZModemFileInfo&) { return answer; }, 0);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(dir, ZModemStatusText(c.status));
        ps::ComClosePort(kOurs);
    }
}

}  // namespace
