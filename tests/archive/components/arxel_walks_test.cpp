// The viewer's walks of the other formats: the names a list file gets, against lsar's listing of the same
// archive. LHA, CAB and RAR archives are fixtures, ARJ and ARC are made by their programs, ZOO by a writer in
// the test (no program here makes one); HA, BH and ACE, which nothing here lists, by a writer in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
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

// HA, BH and ACE archives, which no program here lists: written field by field from the formats' layouts,
// each named for what it shows.
const char* const kBlockWriter = R"(
import struct, sys, zlib, os
out = sys.argv[1]
def save(name, data):
    open(os.path.join(out, name), "wb").write(data)
dos = (43 << 25) | (6 << 21) | (15 << 16) | (12 << 11)
# HA: "HA", u16 count; per entry u8 version<<4|method, u32 packed, u32 size, u32 CRC, u32 time, path NUL,
# name NUL, u8 length of the system part and its bytes, then the data. 0xFF separates folders.
def ha(method, data, path, name):
    h = bytes([0x20 | method]) + struct.pack("<IIII", len(data), len(data), zlib.crc32(data), 1700000000)
    return h + path + b"\0" + name + b"\0" + bytes([1, 0x20]) + data
e = [ha(0, b"packet a\r\n", b"", b"A.PKT"), ha(14, b"", b"docs\xff", b"sub"),
     ha(0, b"hello ha", b"docs\xffsub\xff", b"B.TXT")]
save("ha_folder_entry_and_ff_separators.ha", b"HA" + struct.pack("<H", len(e)) + b"".join(e))
save("ha_name_without_end.ha", b"HA\x01\x00" + ha(0, b"x", b"", b"A.PKT")[:25])
# BH: 37-byte header (signature, header size, version, flags, method, DOS time, packed, size, CRC, attributes,
# name and extra lengths), name, extra, data; a header size of 0 ends the archive.
def bh(name, data, attr, extra=b""):
    h = struct.pack("<IHBBBBBIIIIHIHH", 0x07054842, 37 + len(name) + len(extra), 0, 3, 0, 0, 0, dos, len(data),
                    len(data), zlib.crc32(data), attr, 0, len(name), len(extra))
    return h + name + extra + data
end = struct.pack("<IH", 0x07054842, 0) + b"\0" * 31
save("bh_folder_long_name_and_extra.bh", bh(b"A.PKT", b"packet a\r\n", 0x20, b"EXTRA") + bh(b"DOCS\\", b"", 0x10) +
     bh(b"L" * 300, b"long", 0x20) + bh(b"DOCS/B.TXT", b"hello bh", 0x20) + end)
save("bh_data_past_the_end.bh", bh(b"A.PKT", b"packet a\r\n", 0x20)[:45])
# ACE: u16 CRC (low half of the CRC-32 of what follows the size, not inverted), u16 size, u8 type, u16 flags;
# flag 1 adds a u32 data size (files: packed size, size, DOS time, attributes, CRC-32, method, quality,
# parameter, reserved, name length, name). Main block: "**ACE**", versions, host, volume, time, 8 reserved,
# the creator's text; flag 2 a comment.
def crc16(b):
    return (zlib.crc32(b) ^ 0xFFFFFFFF) & 0xFFFF
def block(htype, flags, body):
    data = struct.pack("<BH", htype, flags) + body
    return struct.pack("<HH", crc16(data), len(data)) + data
comment = b"a comment"
main = block(0, 0x0002, b"**ACE**" + struct.pack("<BBBBI", 20, 20, 2, 0, dos) + b"\0" * 8 + b"\0" +
             struct.pack("<H", len(comment)) + comment)
def ace(name, data, attr, flags=0x0001):
    body = struct.pack("<IIIIIBBHHH", len(data), len(data), dos, attr, zlib.crc32(data), 0, 2, 0, 0, len(name))
    return block(1, flags, body + name) + data
recovery = block(2, 0x0001, struct.pack("<I", 6) + b"RECOV") + b"\0" * 6
save("ace_comment_recovery_and_continued_file.ace", main + ace(b"A.PKT", b"packet a\r\n", 0x20) +
     ace(b"DOCS", b"", 0x10) + recovery + ace(b"DOCS\\B.TXT", b"hello ace", 0x20) +
     ace(b"REST.TXT", b"tail", 0x20, 0x1001))
save("ace_block_past_the_end.ace", main + ace(b"A.PKT", b"packet a\r\n", 0x20)[:20])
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
    for (const char* f :
         {"test_read_format_lha_header0.lzh", "test_read_format_lha_header1.lzh", "test_read_format_lha_header2.lzh",
          "test_read_format_lha_header3.lzh", "test_read_format_lha_lh0.lzh", "test_read_format_lha_lh6.lzh",
          "test_read_format_cab_1.cab", "test_read_format_cab_3.cab", "test_read_format_cab_multi.p1.cab",
          "test_read_format_rar.rar", "test_read_format_rar4_encrypted.rar", "test_read_format_rar5_compressed.rar"}) {
        archives.push_back(testsupport::SourceDir() + "/tests/archive/data/" + f);
    }
    const std::string src = tmp / "src";
    fs::create_directories(src + "/sub");
    testsupport::WriteFileText(src + "/A.PKT", "packet a\r\n");
    testsupport::WriteFileText(src + "/B.TXT", MailLikeText(4000));
    testsupport::WriteFileText(src + "/sub/C.PKT", "c");
    ASSERT_EQ(
        testsupport::RunPeer({"arj", "a", "-y", "-r", tmp / "t.arj", "A.PKT", "B.TXT", "sub/C.PKT"}, src).exit_code, 0);
    ASSERT_EQ(testsupport::RunPeer({"arc", "a", tmp / "t.arc", "A.PKT", "B.TXT"}, src).exit_code, 0);
    ASSERT_EQ(testsupport::RunPeer({"python3", "-c", kZooWriter, tmp / "t.zoo"}).exit_code, 0);
    ASSERT_EQ(
        testsupport::RunPeer({"tar", "--format=ustar", "-cf", tmp / "t.tar", "A.PKT", "B.TXT", "sub"}, src).exit_code,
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
    const std::uint8_t lha_head[] = {30, 0, '-', 'l', 'h',  '0', '-', 0xFF, 0xFF, 0,   0,   5,   0, 0, 0,
                                     0,  0, 0,   0,   0x20, 0,   5,   'A',  '.',  'P', 'K', 'T', 0, 0};
    std::vector<std::uint8_t> lha(64, 0);
    std::copy(std::begin(lha_head), std::end(lha_head), lha.begin());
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

TEST(ArxelWalks, FormatsWithoutALister)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    ASSERT_EQ(testsupport::RunPeer({"python3", "-c", kBlockWriter, tmp.Str()}).exit_code, 0);
    struct Case
    {
        std::string archive;
        std::int32_t result;
        const char* list;  // the list file's text when the result is 0
    };
    const Case cases[] = {
        {tmp / "ha_folder_entry_and_ff_separators.ha", 0, "A.PKT\r\ndocs\\sub\\B.TXT\r\n"},
        {tmp / "bh_folder_long_name_and_extra.bh", 0, "A.PKT\r\nDOCS\\B.TXT\r\n"},
        {tmp / "ace_comment_recovery_and_continued_file.ace", 0, "A.PKT\r\nDOCS\\B.TXT\r\n"},
        // One entry that goes on in the next volume.
        {testsupport::SourceDir() + "/tests/archive/data/test_read_format_rar5_multiarchive.part01.rar", 0,
         "home\\antek\\temp\\build\\unrar5\\libarchive\\bin\\bsdcat_test\r\n"},
        {tmp / "ha_name_without_end.ha", 12, nullptr},
        {tmp / "bh_data_past_the_end.bh", 12, nullptr},
        {tmp / "ace_block_past_the_end.ace", 12, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const std::string list = tmp / ("list" + std::to_string(n++) + ".txt");
        EXPECT_EQ(unpack(c.archive.c_str(), (tmp / "unused").c_str(), nullptr, list.c_str(), "*", "O"), c.result);
        if (c.list) {
            EXPECT_EQ(testsupport::ReadFileText(list), c.list);
        }
    }
}
