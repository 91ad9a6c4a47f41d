#include "core/lines/modem_settings.h"

#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// An independent writer: Python's struct module lays the record out from the offsets alone.
const char* kPythonWriter = R"(
import struct, sys
rec = bytearray(968)
def text(off, s): rec[off:off + len(s)] = s.encode('latin-1')
def num(off, v): rec[off:off + 4] = struct.pack('<i', v)
text(0, 'USR Courier V.Everything'); text(100, 'ATA'); text(200, 'ATDT'); text(300, 'ATZ')
text(400, 'AT&F1'); text(500, 'ATS0=0'); text(668, 'ATM0'); text(768, 'ATL1'); text(868, 'X' * 99)
for off, v in ((600, 3), (604, 0), (608, 1), (612, 115200), (616, 0), (620, 1), (624, 0), (628, 0),
               (632, 1), (636, 0), (640, 1)):
    num(off, v)
open(sys.argv[1], 'wb').write(rec)
)";

TEST(ModemSettings, ReadsARecordWrittenByAnIndependentWriter)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    testsupport::TempDir dir;
    const auto run = testsupport::RunPeer({"python3", "-c", kPythonWriter, dir / "modem.cfg"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto bytes = testsupport::ReadFileBytes(dir / "modem.cfg");
    ASSERT_EQ(bytes.size(), kModemRecordSize);

    const ModemSettings s = DecodeModemSettings(bytes);
    EXPECT_EQ(s.name, "USR Courier V.Everything");
    EXPECT_EQ(s.answerCommand, "ATA");
    EXPECT_EQ(s.dialCommand, "ATDT");
    EXPECT_EQ(s.init1, "ATZ");
    EXPECT_EQ(s.init2, "AT&F1");
    EXPECT_EQ(s.init3, "ATS0=0");
    EXPECT_EQ(s.comPort, 3);
    EXPECT_EQ(s.rtsCts, 0);
    EXPECT_EQ(s.xonXoff, 1);
    EXPECT_EQ(s.speed, 115200);
    EXPECT_EQ(s.dataBits8, 0);
    EXPECT_EQ(s.dataBits7, 1);
    EXPECT_EQ(s.parityEven, 1);
    EXPECT_EQ(s.stopBits1, 0);
    EXPECT_EQ(s.stopBits2, 1);
    EXPECT_EQ(s.command1, "ATM0");
    EXPECT_EQ(s.command2, "ATL1");
    EXPECT_EQ(s.command3, std::string(99, 'X'));

    // Written back, the record is the same 968 bytes.
    const ModemRecordBytes again = EncodeModemSettings(s);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
}

TEST(ModemSettings, DefaultRecordBytes)
{
    const ModemRecordBytes b = EncodeModemSettings(DefaultModemSettings());
    auto u32 = [&](std::size_t off) {
        return static_cast<std::uint32_t>(b[off] | b[off + 1] << 8 | b[off + 2] << 16 | b[off + 3] << 24);
    };
    auto text = [&](std::size_t off) { return std::string(reinterpret_cast<const char*>(&b[off])); };
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(text(100), "ATA");
    EXPECT_EQ(text(200), "ATDP");
    EXPECT_EQ(text(300), "ATZ");
    EXPECT_EQ(u32(600), 1u);  // COM1
    EXPECT_EQ(u32(604), 1u);  // RTS/CTS
    EXPECT_EQ(u32(608), 0u);
    EXPECT_EQ(u32(612), 57600u);
    EXPECT_EQ(u32(616), 1u);  // 8 data bits
    EXPECT_EQ(u32(624), 1u);  // no parity
    EXPECT_EQ(u32(636), 1u);  // one stop bit
    for (std::size_t off : {620u, 628u, 632u, 640u})
        EXPECT_EQ(u32(off), 0u) << off;
    for (std::size_t off = 644; off < 668; ++off)
        EXPECT_EQ(b[off], 0) << off;
}

TEST(ModemSettings, LongTextsAreCutAndShortRecordsReadAsZero)
{
    ModemSettings s;
    s.init1 = std::string(150, 'A');
    const ModemRecordBytes b = EncodeModemSettings(s);
    EXPECT_EQ(b[300 + 98], 'A');
    EXPECT_EQ(b[300 + 99], 0);  // the terminating NUL stays inside the field
    EXPECT_EQ(b[400], 0);

    const std::vector<std::uint8_t> short_record = {'A', 'T'};
    const ModemSettings r = DecodeModemSettings(short_record);
    EXPECT_EQ(r.name, "AT");
    EXPECT_EQ(r.speed, 0);

    std::vector<std::uint8_t> unterminated(kModemRecordSize, 'B');
    EXPECT_EQ(DecodeModemSettings(unterminated).name.size(), 99u);
}

}  // namespace
}  // namespace core
