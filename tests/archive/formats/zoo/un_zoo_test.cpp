// ZOO extraction through UnPack. No program here writes ZOO archives: they come from the writer below (stored
// data, LZW of its own coder, LZH streams that jlha wrote), each checked with lsar -t before use; what UnPack
// writes is compared with the data the writer was given. (unar, which could extract them, fails on archives
// with more than one LZW entry.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

// python3 -c kZooWriter OUT, then one argument per entry "name|method|datafile|packed|folder": method 0 stores
// the data, 1 codes it with the LZW coder below, 2 takes the -lh5- data of the level-0 LHA archive "packed".
// For method 1 "packed" may instead craft a code stream: "same:N" (a clear, then N codes of "a") or "chain:N"
// (a clear, "a", then N codes that each stand for the one being defined: strings of 2, 3, 4... bytes).
const std::string kZooWriter = std::string(kPythonCrc16) + R"(
import struct, sys
def lzw(data):
    acc, nacc, out = 0, 0, bytearray()
    def emit(code, n):
        nonlocal acc, nacc
        acc |= code << nacc; nacc += n
        while nacc >= 8:
            out.append(acc & 0xFF); acc >>= 8; nacc -= 8
    state = {}
    def reset():
        state.update(table={bytes([i]): i for i in range(256)}, free=258, bits=9, max=512, dfree=258, codes=0)
    reset()
    emit(256, 9)
    def send(code):
        s = state
        emit(code, s["bits"])
        s["codes"] += 1
        if s["codes"] >= 2:
            s["dfree"] += 1
            if s["dfree"] >= s["max"] and s["bits"] < 13:
                s["bits"] += 1; s["max"] <<= 1
        if s["dfree"] == 8192:
            emit(256, s["bits"]); reset()
            return True
        return False
    w = b""
    for c in data:
        wc = w + bytes([c])
        if wc in state["table"]:
            w = wc
            continue
        cleared = send(state["table"][w])
        if not cleared and state["free"] < 8192:
            state["table"][wc] = state["free"]; state["free"] += 1
        w = bytes([c])
    if w:
        send(state["table"][w])
    emit(257, state["bits"])
    if nacc:
        out.append(acc & 0xFF)
    return bytes(out)
def crafted(spec):
    kind, n = spec.split(":")
    acc, nacc, out = 0, 0, bytearray()
    bits, top, free, count = 9, 512, 258, 0
    def emit(code):
        nonlocal acc, nacc, bits, top, free, count
        acc |= code << nacc; nacc += bits
        while nacc >= 8:
            out.append(acc & 0xFF); acc >>= 8; nacc -= 8
        if code >= 256 and code < 258:
            return
        count += 1
        if count >= 2:
            free += 1
            if free >= top and bits < 13:
                bits += 1; top <<= 1
    emit(256)
    if kind == "same":
        for _ in range(int(n)):
            emit(97)
    else:
        emit(97)
        for k in range(int(n)):
            emit(258 + k)
    emit(257)
    if nacc:
        out.append(acc & 0xFF)
    return bytes(out)
def lh5_of(lzh):
    d = open(lzh, "rb").read()
    assert d[2:7] == b"-lh5-", d[2:7]
    return d[2 + d[0]:2 + d[0] + struct.unpack_from("<I", d, 7)[0]]
dos_date, dos_time = (46 << 9) | (6 << 5) | 15, 12 << 11
entries = []
for arg in sys.argv[2:]:
    name, method, data, packed, folder = (arg.split("|") + ["", ""])[:5]
    data = open(data, "rb").read() if data else b""
    method = int(method)
    size = len(data)
    if method == 1 and ":" in packed:
        packed, size = crafted(packed), 1 << 30
    else:
        packed = data if method == 0 else lzw(data) if method == 1 else lh5_of(packed)
    entries.append((name, method, data, packed, folder, size))
out = bytearray(b"ZOO 2.10 Archive.\x1a".ljust(20, b"\0") + struct.pack("<IIiBB", 0xFDC4A7DC, 34, -34, 2, 0))
pos = 34
for name, method, data, packed, folder, size in entries:
    var = bytes([0, len(folder)]) + folder.encode()
    nxt = pos + 56 + len(var) + len(packed)
    e = struct.pack("<IBBIIHHHIIBBBBIH", 0xFDC4A7DC, 2, method, nxt, pos + 56 + len(var), dos_date, dos_time,
                    crc16(data), size, len(packed), 2, 0, 0, 0, 0, 0)
    e += name.encode().ljust(13, b"\0") + struct.pack("<HBH", len(var), 127, 0)
    out += e + var + packed
    pos = nxt
out += struct.pack("<IBBIIHHHIIBBBBIH", 0xFDC4A7DC, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) + b"\0" * 18
open(sys.argv[1], "wb").write(out)
)";

// lsar checks every entry's data against its CRC.
void ExpectLsarPasses(const std::string& archive)
{
    const auto r = testsupport::RunPeer({"lsar", "-t", archive});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find(" 0 failed"), std::string::npos) << r.output;
}

}  // namespace

TEST(UnZooPeers, ArchivesThatLsarPassesExtractWhole)
{
    for (const char* p : {"python3", "jlha", "lsar"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    // Long runs of one byte make long strings; random data fills the table at every width and clears it.
    testsupport::WriteFileText(src + "/runs.txt", std::string(50000, 'a') + std::string(30000, 'b'));
    ASSERT_EQ(testsupport::RunPeer({"jlha", "a0o5", tmp / "lh5.lzh", "text.txt"}, src).exit_code, 0);
    const std::string archive = tmp / "a.zoo";
    RunWriter(kZooWriter, {archive, "TEXT.TXT|0|" + src + "/text.txt", "EMPTY.TXT|0|" + src + "/empty.txt",
                           "LZW.TXT|1|" + src + "/text.txt||docs", "RAND.BIN|1|" + src + "/rand.bin",
                           "RUNS.TXT|1|" + src + "/runs.txt", "NONE.TXT|1|" + src + "/empty.txt",
                           "LZH.TXT|2|" + src + "/text.txt|" + tmp / "lh5.lzh|docs/deep"});
    ExpectLsarPasses(archive);
    const std::string out = tmp / "out";
    EXPECT_EQ(unpack(archive.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 0);
    const std::pair<const char*, const char*> written[] = {
        {"TEXT.TXT", "text.txt"},          {"EMPTY.TXT", "empty.txt"}, {"docs/LZW.TXT", "text.txt"},
        {"RAND.BIN", "rand.bin"},          {"RUNS.TXT", "runs.txt"},   {"NONE.TXT", "empty.txt"},
        {"docs/deep/LZH.TXT", "text.txt"},
    };
    std::vector<std::string> names;
    for (const auto& [name, from] : written) {
        SCOPED_TRACE(name);
        names.push_back(name);
        EXPECT_TRUE(ReadAll(out + "/" + name) == ReadAll(src + "/" + from));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(ListFiles(out), names);
}

TEST(UnZoo, DamageFailsTheCallAndNothingLeavesTheTarget)
{
    for (const char* p : {"python3", "lsar"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    for (const char* f : {"a.pkt", "b.pkt", "c.pkt"})
        testsupport::WriteFileText(tmp / f, MailLikeText(20000, static_cast<unsigned>(f[0])));
    const std::string good = tmp / "good.zoo";
    RunWriter(kZooWriter, {good, "A.PKT|1|" + tmp / "a.pkt", "B.PKT|1|" + tmp / "b.pkt", "C.PKT|0|" + tmp / "c.pkt"});
    ExpectLsarPasses(good);
    const auto bytes = ReadAll(good);
    const auto b_at =
        std::search(bytes.begin() + 40, bytes.end(), std::begin("B.PKT"), std::end("B.PKT") - 1) - bytes.begin();
    std::vector<DamagedArchive> cases;
    cases.push_back({"cut", {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)}, 0});
    {
        auto d = bytes;
        d[d.size() / 4] ^= 0x04;
        cases.push_back({"a flipped byte in the data", d, 0});
    }
    {
        auto d = bytes;
        d[static_cast<std::size_t>(b_at) - 38] ^= 0xFF;  // the middle entry's tag
        cases.push_back({"a broken middle entry", d, 12});
    }
    {
        auto d = bytes;
        d[28] ^= 0x01;  // the first entry's offset no longer matches its negation
        cases.push_back({"an archive header that does not hold together", d, 12});
    }
    auto crafted = [&](const char* label, std::vector<std::string> entries, std::int32_t want) {
        const std::string p = tmp / "crafted.zoo";
        RunWriter(kZooWriter, {p}, entries);
        cases.push_back({label, ReadAll(p), want});
    };
    crafted("../x", {"OK.PKT|0|" + tmp / "a.pkt", "X.PKT|0|" + tmp / "b.pkt||../.."}, 22);
    crafted("a table past 8191 codes", {"A.PKT|1|" + tmp / "a.pkt|same:7936"}, 12);
    crafted("a string past 2005 bytes", {"A.PKT|1|" + tmp / "a.pkt|chain:2010"}, 25298);
    {
        // LZW data that ends before its end code: the last bytes go, the packed size shrinks with them.
        const std::string p = tmp / "cut.zoo";
        RunWriter(kZooWriter, {p, "A.PKT|1|" + tmp / "a.pkt"});
        auto d = ReadAll(p);
        const std::size_t packed_at = 34 + 24;
        const std::uint32_t packed = d[packed_at] | (d[packed_at + 1] << 8) | (d[packed_at + 2] << 16);
        const std::uint32_t cut = packed - 100;
        for (int i = 0; i < 4; ++i)
            d[packed_at + i] = static_cast<std::uint8_t>(cut >> (8 * i));
        const std::size_t data_at = 34 + 56 + 2;
        d.erase(d.begin() + static_cast<std::ptrdiff_t>(data_at + cut),
                d.begin() + static_cast<std::ptrdiff_t>(data_at + packed));
        // The end entry moves with the data.
        const std::uint32_t next = static_cast<std::uint32_t>(data_at + cut);
        for (int i = 0; i < 4; ++i)
            d[34 + 6 + i] = static_cast<std::uint8_t>(next >> (8 * i));
        cases.push_back({"LZW data cut short", d, 15});
    }
    ExpectDamageFails(unpack, tmp.Str(), cases, ".zoo");
}
