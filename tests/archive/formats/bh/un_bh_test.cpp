// BH extraction through UnPack. Nothing here writes or reads BH archives: they come from the writer below,
// their LZH data from jlha, their deflated data from python's zlib and their encryption from the library's
// ZIP cipher, which unzip accepts in a ZIP of the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/engines/crc/crc_tables.h"
#include "archive/formats/zip/zip_crypt.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

// python3 -c kBhWriter payload METHOD DATA LZH OUT: the packed data of a method (0 the data itself, 1 the -lh5-
// data of the level-0 LHA archive LZH, 2 or 8 raw deflate).
// python3 -c kBhWriter archive OUT ENTRY...: each entry "name|method|data|payload|attributes|flags|version",
// the payload a file of packed (and, with flag 1, encrypted) data, or "" for the data itself.
const char* const kBhWriter = R"(
import struct, sys, zlib
def lh5_of(lzh):
    d = open(lzh, "rb").read()
    assert d[2:7] == b"-lh5-", d[2:7]
    return d[2 + d[0]:2 + d[0] + struct.unpack_from("<I", d, 7)[0]]
if sys.argv[1] == "payload":
    method, data, lzh, out = sys.argv[2:6]
    d = open(data, "rb").read()
    if method == "0":
        p = d
    elif method == "1":
        p = lh5_of(lzh)
    else:
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        p = c.compress(d) + c.flush()
    open(out, "wb").write(p)
    sys.exit(0)
dos = (43 << 25) | (6 << 21) | (15 << 16) | (12 << 11)
out = b""
for arg in sys.argv[3:]:
    name, method, data, payload, attr, flags, version = arg.split("|")
    name = name.encode()
    data = open(data, "rb").read() if data else b""
    payload = open(payload, "rb").read() if payload else data
    out += struct.pack("<IHBBBBBIIIIHIHH", 0x07054842, 37 + len(name), 0, int(version), 0, int(flags), int(method),
                       dos, len(payload), len(data), zlib.crc32(data), int(attr), 0, len(name), 0) + name + payload
out += struct.pack("<IH", 0x07054842, 0) + b"\0" * 31
open(sys.argv[2], "wb").write(out)
)";

std::string Payload(const testsupport::TempDir& tmp, const std::string& method, const std::string& data,
                    const std::string& lzh, const std::string& out)
{
    const auto r = testsupport::RunPeer({"python3", "-c", kBhWriter, "payload", method, data, lzh, tmp / out});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return tmp / out;
}

std::uint32_t Crc32Of(const std::vector<std::uint8_t>& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    archive::Crc32Update(data.data(), data.size(), crc);
    return ~crc;
}

// The 12-byte header and the payload, ciphered with the password for data of the given CRC.
std::vector<std::uint8_t> Encrypted(const std::vector<std::uint8_t>& payload, std::uint32_t crc,
                                    const std::string& password)
{
    std::vector<std::uint8_t> out(archive::kZipCryptHeaderSize);
    archive::ZipCryptMakeHeader(password, crc, out.data());
    out.insert(out.end(), payload.begin(), payload.end());
    archive::ZipCryptEncodeBuffer(out.data() + archive::kZipCryptHeaderSize, payload.size());
    return out;
}

// Sources and packed forms of the tests: text.txt stored, as LZH and deflated, each also encrypted.
struct BhSources
{
    explicit BhSources(const testsupport::TempDir& tmp) : src(tmp / "src")
    {
        MakeSourceTree(src);
        text = src + "/text.txt";
        EXPECT_EQ(testsupport::RunPeer({"jlha", "a0o5", tmp / "lh5.lzh", "text.txt"}, src).exit_code, 0);
        lzh = Payload(tmp, "1", text, tmp / "lh5.lzh", "lzh.bin");
        deflated = Payload(tmp, "8", text, "", "deflate.bin");
        const auto plain = ReadAll(text);
        const std::uint32_t crc = Crc32Of(plain);
        for (const auto& [from, to] :
             {std::pair{text, std::string("enc-stored.bin")}, std::pair{lzh, std::string("enc-lzh.bin")},
              std::pair{deflated, std::string("enc-deflate.bin")}}) {
            WriteAll(tmp / to, Encrypted(ReadAll(from), crc, "secret"));
            encrypted.push_back(tmp / to);
        }
    }
    std::string src;
    std::string text;
    std::string lzh;
    std::string deflated;
    std::vector<std::string> encrypted;  // stored, LZH, deflate
};

}  // namespace

TEST(UnBh, EntriesOfTheTestWriterExtractWhole)
{
    for (const char* p : {"python3", "jlha", "unzip"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const BhSources s(tmp);
    // The cipher is the one unzip reads: the same encrypted bytes stored in a ZIP give the text back.
    {
        ZipTestEntry e;
        e.name = "text.txt";
        e.plain = ReadAll(s.text);
        e.packed = ReadAll(s.encrypted[0]);
        e.flags = 1;
        WriteAll(tmp / "cipher.zip", WriteTestZip({e}));
        const auto r = testsupport::RunPeer({"unzip", "-p", "-P", "secret", tmp / "cipher.zip"});
        ASSERT_EQ(r.exit_code, 0) << r.output;
        ASSERT_TRUE(r.output == testsupport::ReadFileText(s.text));
    }
    const std::string archive = tmp / "a.bh";
    const std::string t = s.text;
    RunWriter(kBhWriter, {"archive", archive},
              {"STORED.TXT|0|" + t + "||32|0|3", "EMPTY.TXT|0|" + s.src + "/empty.txt||32|0|3",
               "LZH.TXT|1|" + t + "|" + s.lzh + "|32|0|3", "DOCS\\DEFLATE.TXT|2|" + t + "|" + s.deflated + "|32|0|3",
               "DOCS/DEFLATE8.TXT|8|" + t + "|" + s.deflated + "|32|0|3", "DOCS\\|0|||16|0|3", "LABEL|0|||8|0|3",
               "ENCSTORE.TXT|0|" + t + "|" + s.encrypted[0] + "|32|1|3",
               "ENCLZH.TXT|1|" + t + "|" + s.encrypted[1] + "|32|1|3",
               "ENCDEFL.TXT|2|" + t + "|" + s.encrypted[2] + "|32|1|3"});
    const std::string out = tmp / "out";
    EXPECT_EQ(unpack(archive.c_str(), out.c_str(), "secret", nullptr, "*", "O"), 0);
    const std::vector<std::string> names = {"DOCS/DEFLATE.TXT", "DOCS/DEFLATE8.TXT", "EMPTY.TXT", "ENCDEFL.TXT",
                                            "ENCLZH.TXT",       "ENCSTORE.TXT",      "LZH.TXT",   "STORED.TXT"};
    EXPECT_EQ(ListFiles(out), names);
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(ReadAll(out + "/" + n) == (n == "EMPTY.TXT" ? std::vector<std::uint8_t>{} : ReadAll(t)));
    }
    // A wrong password, or none: the encrypted entries are not written, and the call says so.
    for (const char* pw : {"wrong", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(pw ? pw : "(null)");
        const std::string o = tmp / (pw ? "wrong" : "none");
        EXPECT_EQ(unpack(archive.c_str(), o.c_str(), pw, nullptr, "*", "O"), 26517);
        for (const auto& f : ListFiles(o))
            EXPECT_EQ(f.find("ENC"), std::string::npos) << f;
    }
}

TEST(UnBh, DamageFailsTheCallAndNothingLeavesTheTarget)
{
    for (const char* p : {"python3", "jlha"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const BhSources s(tmp);
    const std::string t = s.text;
    const std::string good = tmp / "good.bh";
    RunWriter(kBhWriter, {"archive", good, "A.PKT|1|" + t + "|" + s.lzh + "|32|0|3",
                          "B.PKT|2|" + t + "|" + s.deflated + "|32|0|3", "C.PKT|0|" + t + "||32|0|3"});
    const auto bytes = ReadAll(good);
    const auto b_at =
        std::search(bytes.begin() + 40, bytes.end(), std::begin("B.PKT"), std::end("B.PKT") - 1) - bytes.begin();
    std::vector<DamagedArchive> cases;
    cases.push_back({"cut", {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)}, 0, {}});
    {
        auto d = bytes;
        d[60] ^= 0x04;
        cases.push_back({"a flipped byte in the data", d, 0, {}});
    }
    {
        auto d = bytes;
        d[static_cast<std::size_t>(b_at) - 37] ^= 0xFF;  // the middle header's signature
        cases.push_back({"a broken middle header", d, 12, {"A.PKT"}});
    }
    auto crafted = [&](const char* label, std::vector<std::string> entries, std::int32_t want,
                       std::vector<std::string> written) {
        const std::string p = tmp / "crafted.bh";
        RunWriter(kBhWriter, {"archive", p}, entries);
        cases.push_back({label, ReadAll(p), want, written});
    };
    crafted("../x", {"OK.PKT|0|" + t + "||32|0|3", "..\\X.PKT|0|" + t + "||32|0|3"}, 22, {"OK.PKT"});
    crafted("a name of 300 bytes", {std::string(300, 'L') + "|0|" + t + "||32|0|3", "NEXT.PKT|0|" + t + "||32|0|3"}, 22,
            {"NEXT.PKT"});
    crafted("an unknown method", {"M.PKT|5|" + t + "||32|0|3"}, 25326, {});
    ExpectDamageFails(unpack, tmp.Str(), cases, ".bh");
}
