// Damaged and hostile archives: every one gives a non-zero result and nothing is written outside the target.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/archive/support/archive_fixtures.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

// Writes a ZIP with python3's zipfile (a writer that shares nothing with ours): entries as name=text pairs.
void PythonZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
               bool deflate = true)
{
    std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_";
    script += deflate ? "DEFLATED" : "STORED";
    script += ")\n";
    for (const auto& e : entries)
        script += "z.writestr(" + std::string("'") + e.first + "', '" + e.second + "' * 200)\n";
    script += "z.close()\n";
    const auto r = testsupport::RunPeer({"python3", "-c", script, path});
    ASSERT_EQ(r.exit_code, 0) << r.output;
}

std::size_t FindBytes(const std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& what,
                      std::size_t from = 0)
{
    for (std::size_t i = from; i + what.size() <= data.size(); ++i) {
        if (std::equal(what.begin(), what.end(), data.begin() + static_cast<std::ptrdiff_t>(i)))
            return i;
    }
    return std::string::npos;
}

ZipTestEntry Stored(const std::string& name, const std::string& text)
{
    ZipTestEntry e;
    e.name = name;
    e.plain.assign(text.begin(), text.end());
    e.packed = e.plain;
    return e;
}

std::vector<std::uint8_t> Joined(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<std::uint8_t> kLocalSig = {'P', 'K', 3, 4};
const std::vector<std::uint8_t> kCentralSig = {'P', 'K', 1, 2};

}  // namespace

TEST(UnPackDamaged, HostileAndBrokenArchivesFailAndStayInside)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string good = tmp / "good.zip";
    PythonZip(good, {{"A.PKT", "packet one "}, {"B.PKT", "packet two "}});
    const auto bytes = ReadAll(good);

    struct Case
    {
        const char* label;
        std::vector<std::uint8_t> data;
    };
    std::vector<Case> cases;
    // Cut short at several places: inside the data, inside the directory, before the end record.
    for (std::size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 30, bytes.size() - 10})
        cases.push_back({"truncated", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut)});
    {
        // The first entry's CRC flipped in both headers: a bad entry before a good one.
        auto d = bytes;
        const auto local = FindBytes(d, kLocalSig);
        const auto central = FindBytes(d, kCentralSig);
        d[local + 14] ^= 0x55;
        d[central + 16] ^= 0x55;
        cases.push_back({"flipped crc", d});
    }
    {
        // A byte of the first entry's deflate data flipped.
        auto d = bytes;
        d[FindBytes(d, kLocalSig) + 30 + 5 + 3] ^= 0xFF;
        cases.push_back({"flipped data", d});
    }
    {
        // A name length of 65535 in the directory.
        auto d = bytes;
        const auto central = FindBytes(d, kCentralSig);
        d[central + 28] = 0xFF;
        d[central + 29] = 0xFF;
        cases.push_back({"huge name length", d});
    }
    {
        // A packed size far beyond the file.
        auto d = bytes;
        const auto central = FindBytes(d, kCentralSig);
        d[central + 20 + 3] = 0x7F;
        d[FindBytes(d, kLocalSig) + 18 + 3] = 0x7F;
        cases.push_back({"huge packed size", d});
    }
    for (const char* name : {"../evil.pkt", "sub/../../evil.pkt", "..\\\\evil.pkt", "C:\\\\..\\\\evil.pkt"}) {
        const std::string p = tmp / "hostile.zip";
        PythonZip(p, {{"ok.pkt", "fine "}, {name, "evil "}});
        cases.push_back({name, ReadAll(p)});
    }

    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " #" + std::to_string(n));
        const std::string box = tmp / ("box" + std::to_string(n++));
        const std::string target = box + "/in/deeper";
        fs::create_directories(target);
        const std::string archive = box + "/arc.zip";
        WriteAll(archive, c.data);
        EXPECT_NE(unpack(archive.c_str(), target.c_str(), nullptr, nullptr, "*", "O"), 0);
        // Nothing but the archive and the target's own files in the box.
        for (const auto& f : ListFiles(box))
            EXPECT_TRUE(f == "arc.zip" || f.rfind("in/deeper/", 0) == 0) << f;
    }
}

TEST(UnPackDamaged, AbsoluteNamesLandInsideTheTarget)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string archive = tmp / "abs.zip";
    const std::string outside = tmp / "abs-victim.pkt";
    // zipfile strips a leading "/" from names it is given; setting the name afterwards keeps it.
    const std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                               "i=zipfile.ZipInfo('x')\ni.filename=sys.argv[2]\nz.writestr(i,'abs')\nz.close()\n";
    ASSERT_EQ(testsupport::RunPeer({"python3", "-c", script, archive, outside}).exit_code, 0);
    const std::string target = tmp / "in";
    EXPECT_EQ(unpack(archive.c_str(), target.c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_FALSE(fs::exists(outside));
    const auto files = ListFiles(target);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], fs::relative(outside, "/").string());
}

TEST(UnPackDamaged, LinksInTheTargetDoNotLeadOutside)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string target = tmp / "in";
    const std::string outside = tmp / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, target + "/sub");
    fs::create_symlink(outside + "/victim.pkt", target + "/victim.pkt");
    const std::string archive = tmp / "links.zip";
    PythonZip(
        archive,
        {{"sub/x.pkt", "through a link "}, {"victim.pkt", "over a link "}, {"sub/deep/er/y.pkt", "below a link "}});
    EXPECT_NE(unpack(archive.c_str(), target.c_str(), nullptr, nullptr, "*", "O"), 0);
    // Neither a file nor a folder appears outside.
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST(UnPackDamaged, EntriesWhoseDataOverlapAreRefused)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const ZipTestEntry a = Stored("A.PKT", std::string(4000, 'a'));
    const auto local_a = TestLocalRecord(a);
    // B's whole local record lies inside the data of C, a stored entry of its own.
    const ZipTestEntry b = Stored("B.PKT", std::string(3000, 'b'));
    const auto local_b = TestLocalRecord(b);
    ZipTestEntry c = Stored("C.PKT", "head ");
    c.plain.insert(c.plain.end(), local_b.begin(), local_b.end());
    c.packed = c.plain;
    const auto b_inside_c = static_cast<std::uint32_t>(30 + c.name.size() + 5);
    struct Case
    {
        const char* label;
        std::vector<std::uint8_t> zip;
    };
    const Case cases[] = {
        // Each listing would decode the one entry again: a small archive that writes without end.
        {"one entry listed three times",
         TestZipOf(local_a, Joined({TestCentralRecord(a, 0), TestCentralRecord(a, 0), TestCentralRecord(a, 0)}), 3)},
        {"an entry inside another's data",
         TestZipOf(TestLocalRecord(c), Joined({TestCentralRecord(c, 0), TestCentralRecord(b, b_inside_c)}), 2)},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        const std::string archive = tmp / ("overlap" + std::to_string(n) + ".zip");
        const std::string target = tmp / ("in" + std::to_string(n++));
        WriteAll(archive, k.zip);
        EXPECT_EQ(unpack(archive.c_str(), target.c_str(), nullptr, nullptr, "*", "O"), 12);  // damaged
        EXPECT_TRUE(ListFiles(target).empty());
    }
}

TEST(UnPackDamaged, AnEntryWhoseTwoNamesDifferIsNotWritten)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const ZipTestEntry ok = Stored("ok.pkt", "a fine packet");
    struct Case
    {
        const char* label;
        const char* local_name;    // the name the output would get
        const char* central_name;  // the name the mask and a list see
        const char* mask;
        std::int32_t want;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"another file", "evil.exe", "good.pkt", "*.pkt", 12, {"ok.pkt"}},
        {"another file, every name", "evil.exe", "good.pkt", "*", 12, {"ok.pkt"}},
        {"another folder", "a/good.pkt", "b/good.pkt", "*", 12, {"ok.pkt"}},
        {"only case and separators differ", "Sub\\Good.PKT", "SUB/good.pkt", "*", 0, {"Sub/Good.PKT", "ok.pkt"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ZipTestEntry two = Stored(c.local_name, "what the entry holds");
        const auto local_ok = TestLocalRecord(ok);
        const auto zip =
            TestZipOf(Joined({local_ok, TestLocalRecord(two)}),
                      Joined({TestCentralRecord(ok, 0),
                              TestCentralRecord(two, static_cast<std::uint32_t>(local_ok.size()), c.central_name)}),
                      2);
        const std::string archive = tmp / ("names" + std::to_string(n) + ".zip");
        const std::string target = tmp / ("in" + std::to_string(n++));
        WriteAll(archive, zip);
        EXPECT_EQ(unpack(archive.c_str(), target.c_str(), nullptr, nullptr, c.mask, "O"), c.want);
        EXPECT_EQ(ListFiles(target), c.written);
    }
}
