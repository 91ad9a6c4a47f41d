// The viewer's walks of the other formats: the names a list file gets, against lsar's listing of the same
// archive. LHA, CAB and RAR archives are fixtures, ARJ and ARC are made by their programs, ZOO by a writer in
// the test (no program here makes one).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

std::set<std::string> Lines(const std::string& text, bool skip_first)
{
    std::set<std::string> out;
    std::istringstream in(text);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if ((first && skip_first) || line.empty()) {
            first = false;
            continue;
        }
        first = false;
        for (char& c : line) {
            if (c == '\\')
                c = '/';
        }
        if (line.back() != '/')  // folders are not listed
            out.insert(line);
    }
    return out;
}

const char* const kZooWriter = R"(
import struct, sys
def crc16(b):
    c = 0
    for x in b:
        c ^= x
        for _ in range(8):
            c = (c >> 1) ^ 0xA001 if c & 1 else c >> 1
    return c
files = [("A.PKT", b"aaa\r\n", None), ("LONGNAME.TXT", b"hello zoo", ("longname.text", "docs"))]
out = bytearray(b"ZOO 2.10 Archive.\x1a".ljust(20, b"\0") + struct.pack("<IIiBB", 0xFDC4A7DC, 34, -34, 2, 0))
pos = 34
for name, data, lng in files:
    var = b""
    if lng:
        var = bytes([len(lng[0]), len(lng[1])]) + lng[0].encode() + lng[1].encode()
    fixed = 56 if lng else 51
    nxt = pos + fixed + len(var) + len(data)
    e = struct.pack("<IBBIIHHHIIBBBBIH", 0xFDC4A7DC, 2 if lng else 1, 0, nxt, pos + fixed + len(var),
                    (46 << 9) | (6 << 5) | 15, 12 << 11, crc16(data), len(data), len(data), 2, 0, 0, 0, 0, 0)
    e += name.encode().ljust(13, b"\0")
    if lng:
        e += struct.pack("<HBH", len(var), 127, 0)
    out += e + var + data
    pos = nxt
out += struct.pack("<IBBIIHHHIIBBBBIH", 0xFDC4A7DC, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) + b"\0" * 18
open(sys.argv[1], "wb").write(out)
)";

}  // namespace

TEST(ArxelWalks, ListFilesMatchLsar)
{
    for (const char* p : {"lsar", "arj", "arc", "python3"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    std::vector<std::string> archives;
    for (const char* f : {"test_read_format_lha_header0.lzh", "test_read_format_lha_header1.lzh",
                          "test_read_format_lha_header2.lzh", "test_read_format_lha_header3.lzh",
                          "test_read_format_lha_lh0.lzh", "test_read_format_lha_lh6.lzh",
                          "test_read_format_cab_1.cab", "test_read_format_cab_3.cab",
                          "test_read_format_cab_multi.p1.cab", "test_read_format_rar.rar",
                          "test_read_format_rar4_encrypted.rar"}) {
        archives.push_back(testsupport::SourceDir() + "/tests/archive/data/" + f);
    }
    const std::string src = tmp / "src";
    fs::create_directories(src + "/sub");
    testsupport::WriteFileText(src + "/A.PKT", "packet a\r\n");
    testsupport::WriteFileText(src + "/B.TXT", MailLikeText(4000));
    testsupport::WriteFileText(src + "/sub/C.PKT", "c");
    ASSERT_EQ(testsupport::RunPeer({"arj", "a", "-y", "-r", tmp / "t.arj", "A.PKT", "B.TXT", "sub/C.PKT"}, src)
                  .exit_code,
              0);
    ASSERT_EQ(testsupport::RunPeer({"arc", "a", tmp / "t.arc", "A.PKT", "B.TXT"}, src).exit_code, 0);
    ASSERT_EQ(testsupport::RunPeer({"python3", "-c", kZooWriter, tmp / "t.zoo"}).exit_code, 0);
    ASSERT_EQ(testsupport::RunPeer({"tar", "--format=ustar", "-cf", tmp / "t.tar", "A.PKT", "B.TXT", "sub"}, src)
                  .exit_code,
              0);
    archives.push_back(tmp / "t.tar");
    archives.push_back(tmp / "t.arj");
    archives.push_back(tmp / "t.arc");
    archives.push_back(tmp / "t.zoo");
    int n = 0;
    for (const auto& a : archives) {
        SCOPED_TRACE(a);
        const std::string list = tmp / ("list" + std::to_string(n++) + ".txt");
        ASSERT_EQ(unpack(a.c_str(), (tmp / "unused").c_str(), nullptr, list.c_str(), "*", "O"), 0);
        const auto theirs = testsupport::RunPeer({"lsar", a});
        ASSERT_EQ(theirs.exit_code, 0) << theirs.output;
        const auto ours = Lines(testsupport::ReadFileText(list), false);
        EXPECT_FALSE(ours.empty());
        EXPECT_EQ(ours, Lines(theirs.output, true));
    }
    EXPECT_FALSE(fs::exists(tmp / "unused") && !ListFiles(tmp / "unused").empty());
}

TEST(ArxelWalks, BrokenHeadersFailTheList)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    // An ARJ main header that claims more than the file, an LHA entry whose data runs past the end.
    WriteAll(tmp / "bad.arj", {0x60, 0xEA, 0xFF, 0x0A, 1, 2, 3});
    std::vector<std::uint8_t> lha = {30, 0, '-', 'l', 'h', '0', '-', 0xFF, 0xFF, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0x20,
                                     0, 5, 'A', '.', 'P', 'K', 'T', 0, 0};
    lha.resize(64, 0);
    WriteAll(tmp / "bad.lzh", lha);
    for (const char* name : {"bad.arj", "bad.lzh"}) {
        SCOPED_TRACE(name);
        const std::string list = tmp / "l.txt";
        EXPECT_NE(unpack((tmp / name).c_str(), (tmp / "o").c_str(), nullptr, list.c_str(), "*", "O"), 0);
    }
}

TEST(ArxelWalks, GzipListsItsStoredName)
{
    ASSERT_TRUE(testsupport::RequirePeer("gzip"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    testsupport::WriteFileText(tmp / "NODELIST.123", MailLikeText(5000));
    const auto r = testsupport::RunPeer({"sh", "-c", "gzip -9 -N -c NODELIST.123 > nodes.gz"}, tmp.Str());
    ASSERT_EQ(r.exit_code, 0);
    const std::string list = tmp / "l.txt";
    EXPECT_EQ(unpack((tmp / "nodes.gz").c_str(), (tmp / "o").c_str(), nullptr, list.c_str(), "*", "O"), 0);
    EXPECT_EQ(testsupport::ReadFileText(list), "NODELIST.123\r\n");
}
