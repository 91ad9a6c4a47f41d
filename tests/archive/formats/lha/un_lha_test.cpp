// LHA extraction through UnPack, against lhasa on archives of jlha and on the corpus fixtures, lh1 from a test
// writer, and damaged archives.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

// A level-0 archive writer: python3 -c kLhaWriter OUT, then one argument per entry "name:method:hexdata" (or
// "name:method:@file", the data in that file) with method 0 (stored) or 1 (lh1, encoded by the LZ77 and adaptive
// Huffman coder below: greedy matches, which for data that begins with blanks start with one into the ring's blanks).
const std::string kLhaWriter = std::string(kPythonCrc16) + R"(
import struct, sys
N, F, TH = 4096, 60, 2
NCHAR = 256 - TH + F
T = 2 * NCHAR - 1
R = T - 1
def lh1(data):
    freq = [0] * (T + 1); son = [0] * T; prnt = [0] * (T + NCHAR)
    for i in range(NCHAR):
        freq[i] = 1; son[i] = i + T; prnt[i + T] = i
    i, j = 0, NCHAR
    while j <= R:
        freq[j] = freq[i] + freq[i + 1]; son[j] = i; prnt[i] = prnt[i + 1] = j; i += 2; j += 1
    freq[T] = 0xFFFF; prnt[R] = 0
    def reconst():
        j = 0
        for i in range(T):
            if son[i] >= T:
                freq[j] = (freq[i] + 1) // 2; son[j] = son[i]; j += 1
        i, j = 0, NCHAR
        while j < T:
            f = freq[i] + freq[i + 1]
            k = j - 1
            while f < freq[k]:
                k -= 1
            k += 1
            freq[k + 1:j + 1] = freq[k:j]; freq[k] = f
            son[k + 1:j + 1] = son[k:j]; son[k] = i
            i += 2; j += 1
        for i in range(T):
            k = son[i]
            if k >= T:
                prnt[k] = i
            else:
                prnt[k] = prnt[k + 1] = i
    def update(c):
        if freq[R] == 0x8000:
            reconst()
        c = prnt[c + T]
        while True:
            freq[c] += 1; k = freq[c]; l = c + 1
            if k > freq[l]:
                l += 1
                while k > freq[l]:
                    l += 1
                l -= 1
                freq[c] = freq[l]; freq[l] = k
                i = son[c]; prnt[i] = l
                if i < T: prnt[i + 1] = l
                j = son[l]; son[l] = i; prnt[j] = c
                if j < T: prnt[j + 1] = c
                son[c] = j; c = l
            c = prnt[c]
            if c == 0:
                break
    bits = []
    def char(c):
        path = []
        k = prnt[c + T]
        while k != R:
            path.append(k & 1); k = prnt[k]
        bits.extend(reversed(path))
        update(c)
    lens = [3] + [4] * 3 + [5] * 8 + [6] * 12 + [7] * 24 + [8] * 16
    codes, at = [], 0
    for n in lens:
        codes.append(at); at += 1 << (8 - n)
    def position(p):
        n = lens[p >> 6]
        bits.extend((codes[p >> 6] >> (7 - b)) & 1 for b in range(n))
        bits.extend((p >> (5 - b)) & 1 for b in range(6))
    last = {}
    i = 0
    if name.startswith(b"!") and data[:3] == b"   ":
        n = 3
        while n < F and n < len(data) and data[n] == 0x20:
            n += 1
        char(n + 253); position(0); i = n
    while i < len(data):
        best, dist = 0, 0
        for j in last.get(data[i:i + 3], [])[-16:]:
            n = 0
            while n < F and i + n < len(data) and data[j + n] == data[i + n]:
                n += 1
            if n > best and i - j <= N - F:
                best, dist = n, i - j
        if best >= 3:
            char(best + 253); position(dist - 1); step = best
        else:
            char(data[i]); step = 1
        for k in range(i, i + step):
            last.setdefault(data[k:k + 3], []).append(k)
        i += step
    bits.extend([0] * (-len(bits) % 8))
    return bytes(sum(b << (7 - k) for k, b in enumerate(bits[o:o + 8])) for o in range(0, len(bits), 8))
out = b""
dos = (43 << 25) | (6 << 21) | (15 << 16) | (12 << 11)
for arg in sys.argv[2:]:
    name, method, data = arg.split(":", 2)
    name = name.encode()
    data = open(data[1:], "rb").read() if data.startswith("@") else bytes.fromhex(data)
    packed = lh1(data) if method == "1" else data
    body = ("-lh%s-" % method).encode() + struct.pack("<III", len(packed), len(data), dos) + bytes([0x20, 0, len(name)])
    body += name + struct.pack("<H", crc16(data))
    out += bytes([len(body), sum(body) & 0xFF]) + body + packed
open(sys.argv[1], "wb").write(out + b"\0")
)";

const std::vector<std::string> kLhasa = {"lha", "xq", "@"};

}  // namespace

TEST(UnLhaPeers, ArchivesOfJlhaAndTheCorpusExtractLikeLhasa)
{
    for (const char* p : {"jlha", "lha"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    // jlha: the digit is the header level, o5 and o6 the methods, z stored; o4 gives lh5 as well.
    std::vector<std::string> archives;
    for (const char* spec : {"a0o5", "a1o5", "a2o5", "a1o6", "a2o6", "a1z", "a2z"}) {
        const std::string archive = tmp / (std::string(spec) + ".lzh");
        const auto made = testsupport::RunPeer(
            {"jlha", spec, archive, "text.txt", "rand.bin", "empty.txt", "sub/small.txt", "sub/deeper/0000ABCD.PKT"},
            src);
        ASSERT_EQ(made.exit_code, 0) << made.output;
        archives.push_back(archive);
    }
    for (const char* f :
         {"test_read_format_lha_header0.lzh", "test_read_format_lha_header1.lzh", "test_read_format_lha_header2.lzh",
          "test_read_format_lha_lh0.lzh", "test_read_format_lha_lh6.lzh"})
        archives.push_back(testsupport::SourceDir() + "/tests/archive/data/" + f);
    int n = 0;
    for (const auto& archive : archives) {
        SCOPED_TRACE(archive);
        const std::string work = tmp / ("case" + std::to_string(n++));
        fs::create_directories(work);
        EXPECT_EQ(ExtractLikePeer(unpack, archive, kLhasa, work), "");
    }
}

TEST(UnLhaPeers, Lh7AndLevel3AreNotReadHere)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    for (const char* f : {"test_read_format_lha_lh7.lzh", "test_read_format_lha_header3.lzh"}) {
        SCOPED_TRACE(f);
        const std::string archive = testsupport::SourceDir() + "/tests/archive/data/" + f;
        ASSERT_TRUE(fs::exists(archive));
        // The entries are listed, and fail as they cannot be read.
        EXPECT_EQ(unpack(archive.c_str(), (tmp / f).c_str(), nullptr, nullptr, "*", "O"),
                  std::string(f).find("lh7") != std::string::npos ? 25326 : 12);
    }
}

TEST(UnLhaPeers, Lh1OfTheTestWriterExtractsLikeLhasa)
{
    for (const char* p : {"lha", "python3"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    // Enough symbols that the adaptive tree is rebuilt more than once, and matches that cross the ring's end.
    const std::string text = MailLikeText(200000, 4);
    std::string bin;
    for (int i = 0; i < 6000; ++i)
        bin += static_cast<char>((i * 7919) % 251);
    testsupport::WriteFileText(tmp / "text.in", text);
    testsupport::WriteFileText(tmp / "bin.in", bin);
    const std::string archive = tmp / "lh1.lzh";
    RunWriter(kLhaWriter, {archive, "TEXT.TXT:1:@" + tmp / "text.in", "BIN.DAT:1:@" + tmp / "bin.in", "EMPTY.TXT:1:"});
    const std::string work = tmp / "work";
    fs::create_directories(work);
    EXPECT_EQ(ExtractLikePeer(unpack, archive, kLhasa, work), "");

    // The ring begins with blanks, which a match may take (lhasa does not read such a match as the format has
    // it, so ours alone is checked).
    testsupport::WriteFileText(tmp / "blanks.in", "        blanks first");
    const std::string blanks = tmp / "blanks.lzh";
    RunWriter(kLhaWriter, {blanks, "!BLANKS.TXT:1:@" + tmp / "blanks.in"});
    const std::string out = tmp / "blanks";
    EXPECT_EQ(unpack(blanks.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_EQ(testsupport::ReadFileText(out + "/!BLANKS.TXT"), "        blanks first");
}

TEST(UnLha, DamageFailsTheCallAndNothingLeavesTheTarget)
{
    for (const char* p : {"jlha", "python3"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    for (const char* f : {"a.pkt", "b.pkt", "c.pkt"})
        testsupport::WriteFileText(tmp / f, MailLikeText(20000, static_cast<unsigned>(f[0])));
    ASSERT_EQ(testsupport::RunPeer({"jlha", "a1o5", "good.lzh", "a.pkt", "b.pkt", "c.pkt"}, tmp.Str()).exit_code, 0);
    const auto bytes = ReadAll(tmp / "good.lzh");
    const auto b_at =
        std::search(bytes.begin() + 10, bytes.end(), std::begin("b.pkt"), std::end("b.pkt") - 1) - bytes.begin();
    std::vector<DamagedArchive> cases;
    cases.push_back({"cut", {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)}, 0});
    {
        auto d = bytes;
        d[d.size() / 2] ^= 0x04;
        cases.push_back({"a flipped byte in the data", d, 0});
    }
    {
        auto d = bytes;
        d[static_cast<std::size_t>(b_at) - 20] = 'x';  // the middle header's method id loses its "-"
        cases.push_back({"a broken middle header", d, 12});
    }
    auto crafted = [&](const char* label, std::vector<std::string> entries, std::int32_t want) {
        const std::string p = tmp / "crafted.lzh";
        RunWriter(kLhaWriter, {p}, entries);
        cases.push_back({label, ReadAll(p), want});
    };
    crafted("../x", {"ok.pkt:0:" + Hex("fine"), "../x.pkt:0:" + Hex("evil")}, 22);
    {
        // lh1 data cut short: its last bytes are taken off and the packed size made to fit.
        const std::string p = tmp / "lh1.lzh";
        testsupport::WriteFileText(tmp / "lh1.in", MailLikeText(5000, 9));
        RunWriter(kLhaWriter, {p, "lh1.pkt:1:@" + tmp / "lh1.in"});
        auto d = ReadAll(p);
        d.resize(d.size() - 200);
        d[7] = static_cast<std::uint8_t>(d[7] - 199);  // the packed size's low byte (no borrow for this text)
        d.push_back(0);
        d[1] = 0;
        for (std::size_t i = 2; i < d[0] + 2u; ++i)
            d[1] = static_cast<std::uint8_t>(d[1] + d[i]);
        cases.push_back({"lh1 cut short", d, 15});
    }
    ExpectDamageFails(unpack, tmp.Str(), cases, ".lzh");

    // A name from the root lands inside the target.
    const std::string abs = tmp / "abs.lzh";
    RunWriter(kLhaWriter, {abs, "\\etc\\x.pkt:0:" + Hex("abs")});
    EXPECT_EQ(unpack(abs.c_str(), (tmp / "abs").c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_EQ(ListFiles(tmp / "abs"), std::vector<std::string>{"etc/x.pkt"});
}
