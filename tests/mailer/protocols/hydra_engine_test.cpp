// The Hydra engine on the in-process pair: against itself (both directions, two batches, deletion of what was
// sent from the called system's outbound) and against a scripted other side for the cases a well-behaved peer
// never shows: refused options, FINFOACK -1 and -2, RPOS block sizes, cancels, a hang-up mid-file and the
// resume that follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "core/util/byte_fields.h"
#include "mailer/protocols/hydra/hydra_engine.h"
#include "mailer/protocols/hydra/hydra_frame.h"
#include "mailer/protocols/hydra/hydra_info.h"
#include "mailer/protocols/hydra/hydra_session.h"
#include "mailer/transfer/bad_xfer_log.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/transfer/transfer_station.h"

namespace {

namespace fs = std::filesystem;
namespace ps = platform::serial;
using namespace mailer;
using ps::ScriptedPeer;

constexpr ps::Port kOurs = 10;
constexpr ps::Port kTheirs = 11;

std::vector<std::uint8_t> Le32(std::int64_t v)
{
    std::vector<std::uint8_t> out(4);
    core::le::PutI32(out, 0, static_cast<std::int32_t>(v));
    return out;
}

std::int32_t At(const std::vector<std::uint8_t>& d, std::size_t at)
{
    return d.size() >= at + 4 ? core::le::GetI32(d, at) : -99;
}

// The other side as a script: it speaks Hydra from the published rules, sends one file of its own (cut off by a
// hang-up after `cut_at` bytes when set) and answers our FINFOs from a list.
struct ScriptedHydra
{
    std::string can = "XON,TLN,C32";
    std::vector<std::int32_t> finfo_answers;  // for our FINFOs of files, in turn (then 0)
    std::string file_name;                    // empty: it has nothing to send
    std::string file_data;
    std::int64_t cut_at = -1;
    std::function<void(ScriptedPeer&, const HydraPacket&)> extra;  // called first for every packet

    std::vector<HydraPacket> heard;
    std::size_t answered = 0;
    bool sent_start = false;
    HydraPacketReader reader;

    void Send(ScriptedPeer& peer, std::uint8_t type, const std::vector<std::uint8_t>& data)
    {
        const char format = HydraFormatFor(type, kHydraC32);
        peer.Send(EncodeHydraPacket(data, type, format, format != kHydraHex, kHydraXon | kHydraTln), 1);
    }
    void SendData(ScriptedPeer& peer, std::int64_t from)
    {
        std::int64_t pos = from;
        while (pos < static_cast<std::int64_t>(file_data.size())) {
            const std::size_t n = std::min<std::size_t>(1024, file_data.size() - static_cast<std::size_t>(pos));
            if (cut_at >= 0 && pos + static_cast<std::int64_t>(n) > cut_at) {
                peer.HangUp(5);
                return;
            }
            std::vector<std::uint8_t> d = Le32(pos);
            d.insert(d.end(), file_data.begin() + pos, file_data.begin() + pos + static_cast<std::ptrdiff_t>(n));
            Send(peer, kHydraData, d);
            pos += static_cast<std::int64_t>(n);
        }
        Send(peer, kHydraEof, Le32(pos));
    }
    void OnPacket(ScriptedPeer& peer, const HydraPacket& p)
    {
        heard.push_back(p);
        if (extra)
            extra(peer, p);
        switch (p.type) {
        case kHydraStart:
            if (!sent_start) {
                sent_start = true;
                Send(peer, kHydraStart, {});
            }
            {
                std::vector<std::uint8_t> init;
                for (const std::string& s : {std::string("2b1aab00Script,1.0"), can, std::string("XON,TLN"),
                                             std::string("0000000000000000"), std::string()}) {
                    init.insert(init.end(), s.begin(), s.end());
                    init.push_back(0);
                }
                Send(peer, kHydraInit, init);
            }
            break;
        case kHydraInit: Send(peer, kHydraInitAck, {}); break;
        case kHydraInitAck:
            Send(peer, kHydraFinfo,
                 file_name.empty()
                     ? BuildHydraEndOfBatch()
                     : BuildHydraFinfo(1600000000, static_cast<std::int64_t>(file_data.size()), file_name, file_name));
            break;
        case kHydraFinfoAck: {
            const std::int32_t pos = At(p.data, 0);
            if (!file_name.empty() && pos >= 0)
                SendData(peer, pos);
            else if (!file_name.empty())
                Send(peer, kHydraEof, Le32(pos));
            break;
        }
        case kHydraEofAck:
            file_name.clear();
            Send(peer, kHydraFinfo, BuildHydraEndOfBatch());
            break;
        case kHydraFinfo:
            if (p.data.empty() || p.data[0] == 0)
                Send(peer, kHydraFinfoAck, Le32(0));
            else
                Send(peer, kHydraFinfoAck, Le32(answered < finfo_answers.size() ? finfo_answers[answered++] : 0));
            break;
        case kHydraEof: Send(peer, kHydraEofAck, {}); break;
        case kHydraRpos: {
            const std::int32_t pos = At(p.data, 0);
            if (file_name.empty())
                break;
            if (pos < 0)
                Send(peer, kHydraEof, Le32(pos));
            else
                SendData(peer, pos);
            break;
        }
        case kHydraEnd: Send(peer, kHydraEnd, {}); break;
        default: break;
        }
    }
    void Attach(ps::LinePair& pair)
    {
        pair.SetScript(1, [this](ScriptedPeer& peer, std::string_view arrived) {
            for (const char c : arrived) {
                if (reader.Feed(static_cast<std::uint8_t>(c), true) == HydraRead::Packet)
                    OnPacket(peer, reader.Packet());
            }
        });
    }
    std::vector<HydraPacket> Of(std::uint8_t type) const
    {
        std::vector<HydraPacket> out;
        for (const HydraPacket& p : heard)
            if (p.type == type)
                out.push_back(p);
        return out;
    }
};

class HydraEngineTest : public mailertest::TransferStation
{
protected:
    void TearDown() override
    {
        ps::ComClosePort(kOurs);
        ps::ComClosePort(kTheirs);
        TransferStation::TearDown();
    }
    // One batch of ours against the script.
    int RunAgainst(ScriptedHydra& script, const std::vector<OutgoingFile>& files, std::string* status = nullptr)
    {
        ps::LinePair pair;
        ps::ComAttachLine(kOurs, pair.TakeEnd(0));
        script.Attach(pair);
        CarrierLine line(kOurs);
        HydraSetup setup;
        setup.files = files;
        setup.outbound_directory = m_dir / "Outbound/2_999_2";
        HydraEngine engine(setup, line);
        EXPECT_TRUE(engine.Init());
        const int r = engine.Batch(true);
        if (status)
            *status = engine.StatusText();
        m_sent = engine.SentPaths();
        m_transcript.clear();
        for (const ps::PairWrite& w : pair.Transcript())
            if (w.from == 0)
                m_transcript += w.bytes;
        ps::ComClosePort(kOurs);
        return r;
    }

    std::vector<std::string> m_sent;
    std::string m_transcript;
};

TEST_F(HydraEngineTest, OursAgainstOursBothWaysInTwoBatches)
{
    const std::string out = m_dir / "Outbound/2_999_2";
    const std::string a = MakeFile(out + "/0000ABCD.MO0", 70000, 1);
    const std::string a_kept = MakeFile(m_dir / "files/keep me.zip", 5000, 2);  // named by xfer.fls elsewhere
    const std::string b = MakeFile(m_dir / "theirs/b2a.bin", 150001, 3);
    ps::LinePair pair;
    ps::ComAttachLine(kOurs, pair.TakeEnd(0));
    ps::ComAttachLine(kTheirs, pair.TakeEnd(1));
    RemoteSessionData remote;
    TransferOutcome theirs;
    std::thread other([&] {
        theirs = HydraSession({kTheirs, {{b, false}}, ""}, remote);
        ps::ComClosePort(kTheirs);
    });
    const TransferOutcome ours = HydraSession({kOurs, {{a, true}, {a_kept, false}}, out}, remote);
    ps::ComClosePort(kOurs);
    other.join();

    EXPECT_EQ(ours.result, 1);
    EXPECT_EQ(theirs.result, 1);
    EXPECT_EQ(ours.status_text, "OK");
    EXPECT_EQ(ours.sent_paths, (std::vector<std::string>{a, a_kept}));
    EXPECT_EQ(theirs.sent_paths, std::vector<std::string>{b});
    // Both sides receive into the one inbound of this process: the names as the wire gave them.
    EXPECT_EQ(testsupport::ReadFileBytes(Inbound() + "/B2A.BIN"), testsupport::ReadFileBytes(b));
    EXPECT_EQ(fs::file_size(Inbound() + "/0000ABCD.MO0"), 70000u);
    EXPECT_EQ(fs::file_size(Inbound() + "/KEEP_ME.ZIP"), 5000u);  // an 8.3 name with the blank made '_'
    EXPECT_FALSE(fs::exists(a));                                  // sent from the called system's outbound: deleted
    EXPECT_TRUE(fs::exists(a_kept));                              // named from elsewhere: stays
    EXPECT_FALSE(fs::exists(mailer::BadXferLogPath()));
    const std::string log = SessionLog();
    EXPECT_NE(log.find("*HYDRA: Using link options 'XON,TLN,ASC,UUE,C32'"), std::string::npos) << log;
    EXPECT_NE(log.find("+HYDRA: Completed"), std::string::npos);
    EXPECT_TRUE(m_receiver.HasLine("== Hydra Xfer status: [OK]"));
    EXPECT_EQ(MailerProgress().receive.position.load(), 0);  // cleared at the end
}

TEST_F(HydraEngineTest, AnEmptyListOnlyEndsTheBatchAndStillReceives)
{
    ScriptedHydra script;
    script.file_name = "hold.pkt";
    script.file_data = std::string(3000, 'h');
    EXPECT_EQ(RunAgainst(script, {}), 1);
    const auto finfos = script.Of(kHydraFinfo);
    ASSERT_EQ(finfos.size(), 1u);
    EXPECT_EQ(finfos[0].data, std::vector<std::uint8_t>{0});
    EXPECT_EQ(testsupport::ReadFileText(Inbound() + "/HOLD.PKT"), script.file_data);
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(HydraEngineTest, ARemoteWithoutCommonOptionsIsRefused)
{
    ScriptedHydra script;
    script.can = "CTL,HI8";  // neither XON nor TLN, and none of ASC, UUE, C32
    std::string status;
    EXPECT_EQ(RunAgainst(script, {}, &status), -1);
    EXPECT_EQ(status, "Incompatible on this link");
    EXPECT_NE(SessionLog().find("!HYDRA: Incompatible on this link"), std::string::npos);
    EXPECT_TRUE(m_transcript.ends_with(std::string(8, '\x18') + std::string(10, '\b')));
}

TEST_F(HydraEngineTest, FinfoAckMinusOneDeletesInsideTheOutboundMinusTwoSkips)
{
    const std::string out = m_dir / "Outbound/2_999_2";
    const std::string have = MakeFile(out + "/HAVE.MO0", 100);
    const std::string skip = MakeFile(out + "/SKIP.MO0", 100);
    const std::string elsewhere = MakeFile(m_dir / "files/HAVE2.ZIP", 100);
    ScriptedHydra script;
    script.finfo_answers = {-1, -2, -1};
    EXPECT_EQ(RunAgainst(script, {{have, true}, {skip, true}, {m_dir / "gone.zip", false}, {elsewhere, false}}), 1);
    EXPECT_FALSE(fs::exists(have));
    EXPECT_TRUE(fs::exists(skip));
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_EQ(m_sent, (std::vector<std::string>{have, elsewhere}));  // the other side has them
    const std::string log = SessionLog();
    EXPECT_NE(log.find("+HSEND: They already have HAVE.MO0"), std::string::npos) << log;
    EXPECT_NE(log.find("+HSEND: Skipping SKIP.MO0"), std::string::npos);
    EXPECT_NE(log.find("-HSEND: Unable to open " + (m_dir / "gone.zip")), std::string::npos);  // passed over
    EXPECT_TRUE(m_receiver.HasLine("They already have file"));
    EXPECT_EQ(script.Of(kHydraFinfo).size(), 4u);  // three files and the end of the batch
}

TEST_F(HydraEngineTest, RposSetsTheBlockSize)
{
    const std::string file = MakeFile(m_dir / "files/BIG.BIN", 40000);
    ScriptedHydra script;
    int datas = 0;
    script.extra = [&](ScriptedPeer& peer, const HydraPacket& p) {
        if (p.type != kHydraData)
            return;
        ++datas;
        const auto rpos = [&](std::int32_t pos, std::int32_t block, std::int32_t sync) {
            std::vector<std::uint8_t> d = Le32(pos);
            const auto b = Le32(block), s = Le32(sync);
            d.insert(d.end(), b.begin(), b.end());
            d.insert(d.end(), s.begin(), s.end());
            script.Send(peer, kHydraRpos, d);
        };
        if (datas == 3)
            rpos(512, 256, 1);  // smaller than the block: taken
        if (datas == 8)
            rpos(2048, 4096, 2);  // larger: half of the current, rounded up
        if (datas == 9)
            rpos(2048, 4096, 2);  // the same sync id again: a retry
    };
    EXPECT_EQ(RunAgainst(script, {{file, false}}), 1);
    std::vector<std::size_t> lengths;
    for (const HydraPacket& p : script.Of(kHydraData))
        lengths.push_back(p.data.size() - 4);
    ASSERT_GE(lengths.size(), 10u);
    EXPECT_EQ(lengths[0], 512u);
    const std::string log = SessionLog();
    EXPECT_NE(log.find("+HSEND: Resending from offset 512 (newblklen=256)"), std::string::npos) << log;
    EXPECT_NE(log.find("+HSEND: Resending from offset 2048 (newblklen=128)"), std::string::npos) << log;
    EXPECT_NE(log.find("syncid=2 DUP"), std::string::npos);
    EXPECT_EQ(At(script.Of(kHydraEof).back().data, 0), 40000);
}

TEST_F(HydraEngineTest, FourDleBytesAreNoCancelFiveAre)
{
    for (const int dles : {4, 5}) {
        SCOPED_TRACE(dles);
        ScriptedHydra script;
        script.extra = [&](ScriptedPeer& peer, const HydraPacket& p) {
            if (p.type == kHydraInit)
                peer.Send(std::string(static_cast<std::size_t>(dles), '\x18'), 0);
        };
        std::string status;
        const int r = RunAgainst(script, {}, &status);
        EXPECT_EQ(r, dles == 4 ? 1 : -1);
        EXPECT_EQ(status, dles == 4 ? "OK" : "Aborted by other side");
    }
}

// The other side hangs up halfway through its file: the partial file waits in TEMP under "BAD-XFER.000"; offered
// again, it resumes from there and ends equal to the original.
TEST_F(HydraEngineTest, AHangUpMidFileResumesNextTime)
{
    std::string data(20000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + 3);
    ScriptedHydra first;
    first.file_name = "b2a.bin";
    first.file_data = data;
    first.cut_at = 9000;
    std::string status;
    EXPECT_EQ(RunAgainst(first, {}, &status), -1);
    EXPECT_EQ(status, "Carrier lost");
    EXPECT_EQ(fs::file_size(Temp() + "/BAD-XFER.000"), 8192u);
    EXPECT_NE(SessionLog().find("+HRECV: Bad xfer recovery-info saved"), std::string::npos);

    ScriptedHydra second;
    second.file_name = "b2a.bin";
    second.file_data = data;
    EXPECT_EQ(RunAgainst(second, {}), 1);
    ASSERT_FALSE(second.Of(kHydraFinfoAck).empty());
    EXPECT_EQ(At(second.Of(kHydraFinfoAck)[0].data, 0), 8192);
    EXPECT_NE(SessionLog().find("+HRECV: Resuming from offset 8192"), std::string::npos);
    EXPECT_EQ(testsupport::ReadFileText(Inbound() + "/B2A.BIN"), data);
    EXPECT_FALSE(fs::exists(Temp() + "/BAD-XFER.000"));
    EXPECT_FALSE(fs::exists(mailer::BadXferLogPath()));
}

TEST_F(HydraEngineTest, TheOperatorSkipsAndRemovesAFileBeingReceived)
{
    for (const int request : {kSkipFile, kRemoveFile}) {
        SCOPED_TRACE(request);
        ScriptedHydra script;
        script.file_name = request == kSkipFile ? "skip.bin" : "remove.bin";
        script.file_data = std::string(8000, 's');
        script.extra = [&](ScriptedPeer&, const HydraPacket& p) {
            if (p.type == kHydraFinfoAck)
                ReceiveSkipRequest() = request;  // asked for while the data comes
        };
        EXPECT_EQ(RunAgainst(script, {}), 1);
        const auto rpos = script.Of(kHydraRpos);
        ASSERT_FALSE(rpos.empty());
        EXPECT_EQ(At(rpos[0].data, 0), request == kSkipFile ? -2 : -1);
        EXPECT_FALSE(fs::exists(Inbound() + "/" + (request == kSkipFile ? "SKIP.BIN" : "REMOVE.BIN")));
    }
    // A skipped file waits for the next call; a removed one is gone with its line.
    const std::vector<BadXferEntry> left = ReadBadXferLog();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "SKIP.BIN");
    EXPECT_TRUE(fs::exists(Temp() + "/" + left[0].partial));
}

}  // namespace
