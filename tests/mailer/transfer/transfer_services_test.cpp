// The small services the transfer engines share: texts, received names, the send list, the outbound test,
// the ZModem escaping and the progress figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "core/lang/ui_language.h"
#include "mailer/transfer/carrier_line.h"
#include "mailer/transfer/escaped_output.h"
#include "mailer/transfer/received_names.h"
#include "mailer/transfer/send_files.h"
#include "mailer/transfer/transfer_progress.h"
#include "mailer/transfer/transfer_texts.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/transfer/transfer_station.h"

namespace {

namespace fs = std::filesystem;
namespace ps = platform::serial;
using mailertest::TransferStation;

class TransferServices : public TransferStation
{
};

TEST(TransferTexts, SizesAndStatuses)
{
    struct Case
    {
        std::uint64_t size;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {0, "0 byte ", "0 байт "},
        {1024, "1024 byte ", "1024 байт "},
        {1025, "   1.0 Kb ", "   1.0 Кб "},
        {300000, " 293.0 Kb ", " 293.0 Кб "},
        {1048576, "1024.0 Kb ", "1024.0 Кб "},
        {20971520, "  20.0 Mb ", "  20.0 Мб "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        core::SetUiLanguage(core::kLangEnglish);
        EXPECT_EQ(mailer::FormatSizeText(c.size), c.english);
        core::SetUiLanguage(core::kLangRussian);
        EXPECT_EQ(mailer::FormatSizeText(c.size), core::AnsiText(c.russian));
    }
    core::SetUiLanguage(core::kLangEnglish);

    EXPECT_EQ(mailer::ZModemStatusText(-9999), "ZModem TIMEOUT");
    EXPECT_EQ(mailer::ZModemStatusText(-9998), "ZModem CANCELED");
    EXPECT_EQ(mailer::ZModemStatusText(-9997), "ZModem BAD LINE STATUS");
    EXPECT_EQ(mailer::ZModemStatusText(-9996), "ZModem GOT CANCELED");
    EXPECT_EQ(mailer::ZModemStatusText(-9995), "ZModem ERROR NO HEADER");
    EXPECT_EQ(mailer::ZModemStatusText(-9994), "ZModem ERROR BAD STRUCTURE");
    for (int other : {0, 3, -1, -9993, -10000})
        EXPECT_EQ(mailer::ZModemStatusText(other), "OK");
    EXPECT_EQ(mailer::ZModemExitText(0), "OK");
    EXPECT_EQ(mailer::ZModemExitText(1), "ZModem I/O error");
    EXPECT_EQ(mailer::ZModemExitText(2), "ZModem ABORT initiated by remote");
    EXPECT_EQ(mailer::ZModemExitText(3), "ZModem user abort");
    EXPECT_EQ(mailer::ZModemExitText(7), "OK");
}

TEST(ReceivedNames, OnlyThePlainLastComponentIsKept)
{
    struct Case
    {
        std::string offered;
        bool ok;
        std::string name;
    };
    const Case cases[] = {
        {"../x", true, "x"},
        {"a\\b", true, "b"},
        {"..\\..\\etc/passwd", true, "passwd"},
        {"/etc/x", true, "x"},
        {"C:\\FIDO\\BUNDLE.MO0", true, "BUNDLE.MO0"},
        {std::string("ev\x01l\tname.txt"), true, "ev_l_name.txt"},
        {"with blank.zip", true, "with_blank.zip"},
        {"", false, ""},
        {".", false, ""},
        {"..", false, ""},
        {"dir/", false, ""},
        {"dir/..", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        std::string out = "unchanged";
        EXPECT_EQ(mailer::CleanReceivedName(c.offered, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.name : "unchanged");
    }
}

TEST_F(TransferServices, UniqueInboundNamesCountUp)
{
    const std::string in = Inbound();
    // A free name stays as it is, whatever its extension.
    EXPECT_EQ(mailer::MakeUniqueInboundName(in + "/NEW.X"), in + "/NEW.X");
    struct Case
    {
        std::vector<std::string> existing;
        std::string wanted;
        std::string got;
    };
    const Case cases[] = {
        {{"00000001.009"}, "00000001.009", "00000001.010"},  // the last three characters count
        {{"A.009", "A.010"}, "A.009", "A.011"},
        {{"BUNDLE.MO0"}, "BUNDLE.MO0", "BUNDLE.001"},  // a non-digit counts as '0'
        {{"README"}, "README", "README.000"},          // no extension: ".000"
        {{"README", "README.000"}, "README", "README.001"},
        {{"A.B"}, "A.B", "A.B00"},  // padded to three, and that one is free
        {{"A.B", "A.B00"}, "A.B", "A.001"},
        {{"X.998", "X.999"}, "X.998", ""},  // the series is full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        fs::remove_all(in);
        fs::create_directories(in);
        for (const std::string& e : c.existing)
            testsupport::WriteFileText(in + "/" + e, "x");
        EXPECT_EQ(mailer::MakeUniqueInboundName(in + "/" + c.wanted), c.got.empty() ? "" : in + "/" + c.got);
    }
}

TEST_F(TransferServices, SendListSizesAndOpening)
{
    const std::string a = MakeFile(m_dir / "out/bundle.mo0", 1000);
    const std::string b = MakeFile(m_dir / "files/with blank.zip", 24);
    const std::vector<mailer::OutgoingFile> files = {
        {a, true}, {m_dir / "out/missing.pkt", true}, {b, false}, {m_dir / "out", false}};
    EXPECT_EQ(mailer::SumSendListSizes(files), 1024u);

    mailer::SendFile f;
    ASSERT_TRUE(mailer::OpenSendFile(files, 1, f));
    EXPECT_EQ(f.wire_name, "BUNDLE.MO0");
    EXPECT_EQ(f.size, 1000u);
    EXPECT_EQ(f.path, a);  // the path itself keeps its case
    EXPECT_FALSE(mailer::OpenSendFile(files, 2, f));
    EXPECT_FALSE(mailer::OpenSendFile(files, 4, f));  // a folder is no file to send
    ASSERT_TRUE(mailer::OpenSendFile(files, 3, f));
    EXPECT_EQ(f.wire_name, "WITH BLANK.ZIP");
    EXPECT_FALSE(mailer::OpenSendFile(files, 0, f));
    EXPECT_FALSE(mailer::OpenSendFile(files, 5, f));
    const std::string log = SessionLog();
    EXPECT_NE(log.find("-HSEND: Unable to open " + (m_dir / "out/missing.pkt")), std::string::npos) << log;
    EXPECT_NE(log.find("-HSEND: Unable to open " + (m_dir / "out") + "\n"), std::string::npos) << log;
}

TEST_F(TransferServices, InsideTheCalledSystemsOutboundComparesComponents)
{
    const std::string out = m_dir / "Outbound/2_5020_1";
    fs::create_directories(out + "/NETMAIL");
    fs::create_directories(m_dir / "Outbound/2_5020_10");
    struct Case
    {
        std::string path;
        bool inside;
    };
    const Case cases[] = {
        {out + "/0A1B2C3D.MO0", true},
        {out + "/NETMAIL/00000001.pkt", true},
        {m_dir / "Outbound/2_5020_1/../2_5020_1/x.pkt", true},
        {m_dir / "outbound/2_5020_1/x.pkt", true},    // the file layer's case resolution
        {m_dir / "Outbound/2_5020_10/x.pkt", false},  // a longer node number is another system
        {m_dir / "Outbound/2_5020_1", false},
        {m_dir / "Outbound/x.pkt", false},
        {"/tmp/x.pkt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(mailer::PathInsideDirectory(c.path, out), c.inside);
    }
    EXPECT_FALSE(mailer::PathInsideDirectory(out + "/x.pkt", ""));
}

TEST(EscapedOutput, TheZModemEscapes)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"\x10\x11\x13\x18", "\x18P\x18Q\x18S\x18X"},
        {"\x90\x91\x93", "\x18\xd0\x18\xd1\x18\xd3"},
        {"a\rb\x8d", "a\rb\x8d"},
        {"@\r", "@\x18M"},
        {"@\x8d", "@\x18\xcd"},
        {"@@\r\r", "@@\x18M\r"},  // only right after the '@'
        {std::string("\x00\x7f\xff*", 4), std::string("\x00\x7f\xff*", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        mailer::EscapedOutput out;
        for (char ch : c.in)
            out.SendEscapedByte(static_cast<std::uint8_t>(ch));
        EXPECT_EQ(out.Take(), c.out);
    }
    mailer::EscapedOutput out;
    out.SendRaw('@');
    out.SendEscapedByte('\r');
    EXPECT_EQ(out.Take(), "@\x18M");  // a raw '@' counts too
    out.Reset();
    out.SendEscapedByte('\r');
    EXPECT_EQ(out.Take(), "\r");
}

TEST(TransferProgress, FiguresWithoutZeroDivisors)
{
    struct Case
    {
        const char* what;
        mailer::DirectionCounters c;
        std::int64_t now;
        int rate, position, maximum, percentage, elapsed;
        const char* time_left;
    };
    const Case cases[] = {
        {"an empty file at its start", {"EMPTY.PKT", 0, 0, 0, 0, 0, 1000}, 1000, 0, 0, 0, 0, 0, "(00:00:00)"},
        {"no second has passed", {"A.ZIP", 4000, 2000, 0, 0, 0, 0}, 500, 0, 2000, 4000, 50, 0, "(00:00:00)"},
        {"half of one file", {"A.ZIP", 40000, 20000, 0, 0, 0, 0}, 10000, 2000, 20000, 40000, 50, 10, "(00:00:10)"},
        {"resumed at 10000", {"A.ZIP", 40000, 20000, 10000, 0, 0, 0}, 10000, 1000, 20000, 40000, 50, 10, "(00:00:20)"},
        {"a known total", {"B.ZIP", 1000, 500, 0, 9500, 20000, 0}, 10000, 1000, 10000, 20000, 50, 10, "(00:00:10)"},
        {"past the announced total",
         {"B.ZIP", 1000, 1000, 0, 29000, 20000, 0},
         1000,
         30000,
         30000,
         20000,
         100,
         1,
         "(00:00:00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const mailer::DirectionFigures f = mailer::ComputeProgress(c.c, c.now);
        EXPECT_EQ(f.rate, c.rate);
        EXPECT_EQ(f.position, c.position);
        EXPECT_EQ(f.maximum, c.maximum);
        EXPECT_EQ(f.percentage, c.percentage);
        EXPECT_EQ(f.elapsed, c.elapsed);
        EXPECT_EQ(f.status.substr(0, c.c.file_name.size()), c.c.file_name);
        EXPECT_NE(f.status.find(c.time_left), std::string::npos) << f.status;
    }
}

// A write that finds no room takes in what arrives meanwhile: two sides that both write a lot at once, each
// reading only after its write, get through instead of waiting on each other for ever.
TEST(CarrierLine, TwoWritersAtOnceDoNotWaitOnEachOther)
{
    ps::LinePair pair;
    ps::ComAttachLine(40, pair.TakeEnd(0));
    ps::ComAttachLine(41, pair.TakeEnd(1));
    const std::string block(256 * 1024, 'x');
    std::size_t got[2] = {0, 0};
    const auto side = [&](int port, std::size_t& count) {
        mailer::CarrierLine line(port);
        EXPECT_TRUE(line.Send(block));
        std::uint8_t b = 0;
        while (count < block.size() && line.ReadByte(b, 1000))
            ++count;
    };
    std::thread a(side, 40, std::ref(got[0]));
    side(41, got[1]);
    a.join();
    EXPECT_EQ(got[0], block.size());
    EXPECT_EQ(got[1], block.size());
    ps::ComClosePort(40);
    ps::ComClosePort(41);
}

}  // namespace
