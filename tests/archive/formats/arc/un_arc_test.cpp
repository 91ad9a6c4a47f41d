// ARC extraction through UnPack, against nomarch: archives of arc itself, and those of methods arc does not
// write (1, 5, 6, 7) from the writer below, each checked by nomarch -t (lsar -t for 7, which nomarch does not
// read) before use.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

// python3 -c kArcWriter OUT ENTRY...: each entry "name|method|datafile" (method 1 old stored, 2 stored, 5 to 7
// crunched by the coder below, 30 a folder and 31 its end, with no data file), or "name|method|datafile|hex" with
// the packed data given as it is. The first entry of an archive must be one the type detection knows (2, 8, 9
// or a folder).
const std::string kArcWriter = std::string(kPythonCrc16) + R"(
import struct, sys
NO_PRED = 0xFFFF
def place(method, p, c):
    s = (p + c) & 0xFFFF
    if method == 7:
        return (s * 15073) & 0xFFF
    l = s | 0x800
    return ((l * l) >> 6) & 0xFFF
def crunch(data, method):
    used = [False] * 4096; nxt = [0] * 4096; pred = [0] * 4096; foll = [0] * 4096
    count = [0]
    def add(p, c):
        h = place(method, p, c)
        if used[h]:
            while nxt[h]:
                h = nxt[h]
            t = (h + 101) & 0xFFF
            while used[t]:
                t = (t + 1) & 0xFFF
            nxt[h] = t
            h = t
        used[h] = True; nxt[h] = 0; pred[h] = p; foll[h] = c; count[0] += 1
    def find(p, c):
        h = place(method, p, c)
        while True:
            if used[h] and pred[h] == p and foll[h] == c:
                return h
            if not used[h] or nxt[h] == 0:
                return None
            h = nxt[h]
    for i in range(256):
        add(NO_PRED, i)
    if not data:
        return b""
    codes = []
    w = find(NO_PRED, data[0])
    for c in data[1:]:
        s = find(w, c)
        if s is not None:
            w = s
            continue
        codes.append(w)
        if count[0] < 4096:
            add(w, c)
        w = find(NO_PRED, c)
    codes.append(w)
    out = bytearray()
    for i in range(0, len(codes), 2):
        a = codes[i]
        b = codes[i + 1] if i + 1 < len(codes) else None
        out += bytes([a >> 4, ((a & 15) << 4) | (b >> 8 if b is not None else 0)])
        if b is not None:
            out.append(b & 0xFF)
    return bytes(out)
def runs(data):
    out = bytearray(); i = 0
    while i < len(data):
        c = data[i]; n = 1
        while i + n < len(data) and data[i + n] == c and n < 255:
            n += 1
        if c == 0x90:
            out += b"\x90\x00"; i += 1
        elif n > 2:
            out += bytes([c, 0x90, n]); i += n
        else:
            out.append(c); i += 1
    return bytes(out)
dos = (43 << 25) | (6 << 21) | (15 << 16) | (12 << 11)
out = b""
for arg in sys.argv[2:]:
    parts = arg.split("|")
    name, method = parts[0].encode(), int(parts[1])
    data = open(parts[2], "rb").read() if len(parts) > 2 and parts[2] else b""
    if len(parts) > 3:
        packed = bytes.fromhex(parts[3])
    elif method in (5, 6, 7):
        packed = crunch(runs(data) if method != 5 else data, method)
    else:
        packed = data
    if method == 31:
        out += b"\x1a\x1f"
        continue
    head = b"\x1a" + bytes([method]) + name.ljust(13, b"\0")[:13] + struct.pack("<IHHH", len(packed), dos >> 16,
                                                                               dos & 0xFFFF, crc16(data))
    out += head + (b"" if method == 1 else struct.pack("<I", len(data))) + packed
open(sys.argv[1], "wb").write(out + b"\x1a\x00")
)";

// nomarch -t and lsar -t test every entry's CRC: nomarch names each failure, lsar counts them.
void ExpectTestPasses(const std::string& program, const std::string& archive)
{
    const auto r = testsupport::RunPeer({program, "-t", archive});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    if (program == "lsar")
        EXPECT_NE(r.output.find(" 0 failed"), std::string::npos) << r.output;
    else
        EXPECT_EQ(r.output.find("fail"), std::string::npos) << r.output;
}

const std::vector<std::string> kNomarch = {"nomarch", "@"};

}  // namespace

TEST(UnArcPeers, ArchivesOfArcExtractLikeNomarch)
{
    for (const char* p : {"arc", "nomarch"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    fs::create_directories(src);
    // arc keeps its archive sorted by name, and chooses the method per file: crunched for the mail text
    // (first, so that the type detection knows the archive), packed runs for a short run, stored for two bytes,
    // squeezed for few symbols, stored for random data.
    testsupport::WriteFileText(src + "/a-mail.txt", MailLikeText(200000, 2));
    testsupport::WriteFileText(src + "/b-run.txt", std::string(40, 'a') + "xyz");
    testsupport::WriteFileText(src + "/c-two.txt", "ab");
    std::string few;
    for (unsigned i = 0, x = 7; i < 600; ++i) {
        x = x * 1103515245u + 12345u;
        few += static_cast<char>((x >> 16) % 40);
    }
    testsupport::WriteFileText(src + "/d-few.bin", few);
    std::string rnd;
    for (unsigned i = 0, x = 1; i < 30000; ++i) {
        x = x * 1103515245u + 12345u;
        rnd += static_cast<char>(x >> 23);
    }
    testsupport::WriteFileText(src + "/e-rand.bin", rnd);
    testsupport::WriteFileText(src + "/f-empty.txt", "");
    struct Case
    {
        const char* label;
        const char* command;
    };
    const Case cases[] = {{"arc a", "a"}, {"arc as (stored)", "as"}, {"arc aq (squashed)", "aq"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string work = tmp / ("case" + std::to_string(n++));
        fs::create_directories(work);
        const std::string archive = work + "/a.arc";
        const auto made = testsupport::RunPeer({"arc", c.command, archive, "a-mail.txt", "b-run.txt", "c-two.txt",
                                                "d-few.bin", "e-rand.bin", "f-empty.txt"},
                                               src);
        ASSERT_EQ(made.exit_code, 0) << made.output;
        EXPECT_EQ(ExtractLikePeer(unpack, archive, kNomarch, work), "");
    }
}

TEST(UnArcPeers, MethodsOfTheTestWriterExtractLikeNomarch)
{
    for (const char* p : {"python3", "nomarch", "lsar"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    testsupport::WriteFileText(tmp / "mail.txt", MailLikeText(100000, 6));
    // Runs (and the marker byte itself) for the methods that pack runs first.
    std::string runs = std::string(3000, '\0') + std::string(300, '\x90') + MailLikeText(2000, 7) + std::string(9, 'q');
    testsupport::WriteFileText(tmp / "runs.bin", runs);
    testsupport::WriteFileText(tmp / "first.txt", "hello arc\r\n");
    // Names in lower case, as nomarch writes every name.
    const std::string first = "first.txt|2|" + tmp / "first.txt";
    struct Case
    {
        const char* label;
        std::vector<std::string> entries;
        const char* checker;
    };
    const Case cases[] = {
        {"old stored", {first, "old.txt|1|" + tmp / "mail.txt"}, "nomarch"},
        {"crunched, old placement",
         {first, "mail.txt|5|" + tmp / "mail.txt", "runs.bin|5|" + tmp / "runs.bin"},
         "nomarch"},
        {"crunched, old placement with runs",
         {first, "mail.txt|6|" + tmp / "mail.txt", "runs.bin|6|" + tmp / "runs.bin"},
         "nomarch"},
        {"crunched, new placement with runs",
         {first, "mail.txt|7|" + tmp / "mail.txt", "runs.bin|7|" + tmp / "runs.bin"},
         "lsar"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string work = tmp / ("case" + std::to_string(n++));
        fs::create_directories(work);
        const std::string archive = work + "/t.arc";
        RunWriter(kArcWriter, {archive}, c.entries);
        ExpectTestPasses(c.checker, archive);
        if (std::string(c.checker) == "nomarch") {
            EXPECT_EQ(ExtractLikePeer(unpack, archive, kNomarch, work), "");
        } else {
            const std::string out = work + "/ours";
            EXPECT_EQ(unpack(archive.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 0);
            EXPECT_TRUE(testsupport::ReadFileText(out + "/mail.txt") == testsupport::ReadFileText(tmp / "mail.txt"));
            EXPECT_TRUE(testsupport::ReadFileText(out + "/runs.bin") == runs);
        }
    }
}

TEST(UnArc, FolderEntriesNameTheEntriesInThem)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    testsupport::WriteFileText(tmp / "a.txt", "in the folder\r\n");
    const std::string archive = tmp / "f.arc";
    RunWriter(kArcWriter, {archive, "DOCS|30", "A.TXT|2|" + tmp / "a.txt", "SUB|30", "B.TXT|2|" + tmp / "a.txt", "|31",
                           "|31", "C.TXT|2|" + tmp / "a.txt"});
    const std::string out = tmp / "out";
    EXPECT_EQ(unpack(archive.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_EQ(ListFiles(out), (std::vector<std::string>{"C.TXT", "DOCS/A.TXT", "DOCS/SUB/B.TXT"}));
}

TEST(UnArc, DamageFailsTheCallAndNothingLeavesTheTarget)
{
    for (const char* p : {"arc", "python3"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    for (const char* f : {"a.pkt", "b.pkt", "c.pkt"})
        testsupport::WriteFileText(tmp / f, MailLikeText(20000, static_cast<unsigned>(f[0])));
    ASSERT_EQ(testsupport::RunPeer({"arc", "a", "good.arc", "a.pkt", "b.pkt", "c.pkt"}, tmp.Str()).exit_code, 0);
    const auto bytes = ReadAll(tmp / "good.arc");
    const auto b_at =
        std::search(bytes.begin() + 10, bytes.end(), std::begin("b.pkt"), std::end("b.pkt") - 1) - bytes.begin();
    std::vector<DamagedArchive> cases;
    cases.push_back({"cut", {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)}, 0});
    {
        auto d = bytes;
        d[d.size() / 4] ^= 0x04;
        cases.push_back({"a flipped byte in the data", d, 0});
    }
    {
        auto d = bytes;
        d[static_cast<std::size_t>(b_at) - 2] = 0x1B;  // the middle header's marker
        cases.push_back({"a broken middle header", d, 12});
    }
    const std::string pkt = tmp / "a.pkt";
    const std::string stored = "OK.PKT|2|" + pkt;
    auto crafted = [&](const char* label, std::vector<std::string> entries, std::int32_t want) {
        const std::string p = tmp / "crafted.arc";
        RunWriter(kArcWriter, {p}, entries);
        cases.push_back({label, ReadAll(p), want});
    };
    crafted("../x", {stored, "../X.PKT|2|" + pkt}, 22);
    crafted("a folder ..", {stored, "..|30", "X.PKT|2|" + pkt, "|31"}, 22);
    // Squeezed: a node count above 256; a child beyond the nodes (one node, whose left child is node 5).
    crafted("too many nodes", {stored, "S.PKT|4|" + pkt + "|0101"}, 12);
    crafted("a child outside the tree", {stored, "S.PKT|4|" + pkt + "|01000500fffe"}, 12);
    // Crunched (method 8): a width byte other than 12; a code above the next free one (the second code, 300).
    crafted("crunched of 13 bits", {stored, "C.PKT|8|" + pkt + "|0d4100"}, 25134);
    crafted("a code not yet defined", {stored, "C.PKT|8|" + pkt + "|0c415802"}, 12);
    // Squashed: the first code is no byte.
    crafted("squashed, first code 300", {stored, "Q.PKT|9|" + pkt + "|2c0100"}, 12);
    ExpectDamageFails(unpack, tmp.Str(), cases, ".arc");
}
