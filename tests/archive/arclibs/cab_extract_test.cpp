// Cabinets extracted by the CAB extractor through our cabinet library, against 7z (not built on libmspack) and
// gcab: archives gcab makes, the LZX and MSZIP fixtures, a set of two cabinets, and stored cabinets of the
// tests' own writer with names that try to leave the target.
#include "archive/formats/cab/un_cab.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/core/arc_messages.h"
#include "tests/archive/arclibs/outside_fixtures.h"
#include "tests/archive/support/cab_test_writer.h"
#include "tests/archive/support/test_bytes.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using archivetest::CabTestEntry;
using Bytes = std::vector<std::uint8_t>;

std::string Fixture(const std::string& name)
{
    return testsupport::SourceDir() + "/tests/archive/data/" + name;
}

class CabExtract : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archive::TUnCab::Loaded()) << "libvesk-cabinet.so is not found";
        m_unpack = archivetest::LoadUnPack();
        ASSERT_NE(m_unpack, nullptr);
    }
    // gcab of the mail-like source tree (several files, one in a subfolder), stored or MSZIP.
    std::string Gcab(const std::string& name, bool mszip)
    {
        const std::string src = m_dir / "src";
        if (!fs::exists(src))
            archivetest::MakeSourceTree(src);
        std::vector<std::string> argv = {"gcab", "-c"};
        if (mszip)
            argv.push_back("-z");
        const std::string cab = m_dir / name;
        argv.push_back(cab);
        for (const std::string& f : archivetest::ListFiles(src))
            argv.push_back(f);
        const auto r = testsupport::RunPeer(argv, src);
        EXPECT_EQ(r.exit_code, 0) << r.output;
        return cab;
    }

    testsupport::TempDir m_dir;
    archivetest::UnPackFn m_unpack = nullptr;
};

TEST_F(CabExtract, CabinetsComeOutAs7zAndGcabGiveThem)
{
    for (const char* peer : {"gcab", "7z", "cabextract"})
        ASSERT_TRUE(testsupport::RequirePeer(peer));
    struct Case
    {
        std::string cabinet;
        std::vector<std::string> peers;
    };
    const std::vector<std::string> independent = {"7z", "gcab"};
    const Case cases[] = {
        {Gcab("stored.cab", false), independent},
        {Gcab("mszip.cab", true), independent},
        {Fixture("test_read_format_cab_1.cab"), independent},       // stored, files in folders, an empty file
        {Fixture("test_read_format_cab_2.cab"), independent},       // MSZIP over two blocks
        {Fixture("test_read_format_cab_3.cab"), independent},       // LZX
        {Fixture("test_read_format_cab_lzx_e8.cab"), independent},  // LZX with E8 translation
        // 7z and gcab refuse this one (a 16-bit LZX window edge): only the libmspack reader is left.
        {Fixture("test_read_format_cab_lzx_16bit.cab"), {"cabextract"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cabinet);
        const std::string ours = m_dir / ("ours" + std::to_string(n));
        EXPECT_EQ(m_unpack(c.cabinet.c_str(), ours.c_str(), nullptr, nullptr, "*", "O"), 0);
        EXPECT_FALSE(outsidetest::TreeOf(ours).empty());
        for (const std::string& peer : c.peers) {
            const std::string theirs = m_dir / (peer + std::to_string(n));
            fs::create_directories(theirs);
            std::vector<std::string> argv;
            if (peer == "7z")
                argv = {"7z", "x", "-y", "-o" + theirs, c.cabinet};
            else if (peer == "gcab")
                argv = {"gcab", "-x", "-C", theirs, c.cabinet};
            else
                argv = {"cabextract", "-q", "-d", theirs, c.cabinet};
            const auto r = testsupport::RunPeer(argv);
            ASSERT_EQ(r.exit_code, 0) << peer << ": " << r.output;
            EXPECT_EQ(outsidetest::CompareWithLinksAsText(ours, theirs), "") << peer;
        }
        ++n;
    }
}

TEST_F(CabExtract, SetsAreFollowedThroughTheNextCabinet)
{
    ASSERT_TRUE(testsupport::RequirePeer("7z"));
    const std::string p1 = Fixture("test_read_format_cab_multi.p1.cab");
    const std::string p2 = Fixture("test_read_format_cab_multi.p2.cab");
    const std::string by_7z = m_dir / "7z";
    const auto s = testsupport::RunPeer({"7z", "x", "-y", "-o" + by_7z, p1});
    ASSERT_EQ(s.exit_code, 0) << s.output;

    // The entry that spans the two cabinets asks for the second, and so does the run when the first is done.
    archive::TUnCab x;
    const std::string ours = m_dir / "ours";
    const outsidetest::VolumeAnswers give = {p2, p2};
    const outsidetest::RunResult r = outsidetest::RunExtractor(x, p1, ours, &give);
    EXPECT_TRUE(r.Clean(x.SelectedFiles())) << testing::PrintToString(r.errors);
    EXPECT_EQ(x.SelectedFiles(), 1);
    EXPECT_EQ(r.volumes_asked.size(), 2u);
    EXPECT_EQ(outsidetest::CompareWithLinksAsText(ours, by_7z), "");

    // Declined, the entry does not come out, not even in part.
    const std::string declined = m_dir / "declined";
    const outsidetest::VolumeAnswers decline = {""};
    const outsidetest::RunResult d = outsidetest::RunExtractor(x, p1, declined, &decline);
    EXPECT_NE(std::find(d.errors.begin(), d.errors.end(), archive::Code(archive::ArcMsg::BrokenMultiVolume)),
              d.errors.end());
    EXPECT_EQ(d.passed, 0);
    EXPECT_TRUE(outsidetest::TreeOf(declined).empty());

    // UnPack gives no next-volume handler.
    EXPECT_NE(m_unpack(p1.c_str(), (m_dir / "unpacked").c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_TRUE(outsidetest::TreeOf(m_dir / "unpacked").empty());
}

TEST_F(CabExtract, FilesTheLibraryCannotReachFailTheRun)
{
    // A set whose one folder runs on into the second cabinet, where two more files begin inside it: libmspack
    // reads such a folder only from where it began. What it reads comes out; the rest makes the run fail.
    const Bytes big = archivetest::RandomBytes(70000, 9);
    const std::vector<CabTestEntry> entries = {{"A.PKT", archivetest::TextBytes("packet a")},
                                               {"BIG.BIN", big},
                                               {"SUB\\C.TXT", Bytes(5000, 'c')},
                                               {"D.TXT", Bytes(10000, 'd')}};
    archivetest::CabTestOptions options;
    options.blocks_per_cabinet = 2;
    options.names = {"set1.cab", "set2.cab"};
    const auto cabinets = archivetest::WriteTestCab(entries, options);
    ASSERT_EQ(cabinets.size(), 2u);
    for (std::size_t i = 0; i < cabinets.size(); ++i)
        testsupport::WriteFileBytes(m_dir / options.names[i], cabinets[i]);
    const std::string set1 = m_dir / "set1.cab";
    const std::string set2 = m_dir / "set2.cab";
    const std::string by_7z = m_dir / "7z";
    const auto s = testsupport::RunPeer({"7z", "x", "-y", "-o" + by_7z, set1});
    ASSERT_EQ(s.exit_code, 0) << s.output;

    archive::TUnCab x;
    const std::string ours = m_dir / "ours";
    const outsidetest::VolumeAnswers give = {set2, set2};
    const outsidetest::RunResult r = outsidetest::RunExtractor(x, set1, ours, &give);
    EXPECT_EQ(r.passed, 2);
    EXPECT_EQ(x.SelectedFiles(), 4);
    EXPECT_NE(std::find(r.errors.begin(), r.errors.end(), archive::Code(archive::ArcMsg::InvalidArchiveType)),
              r.errors.end());
    const auto theirs = outsidetest::TreeOf(by_7z);
    for (const auto& [name, bytes] : outsidetest::TreeOf(ours)) {
        ASSERT_TRUE(theirs.count(name)) << name;
        EXPECT_EQ(bytes, theirs.at(name)) << name;
    }
    EXPECT_EQ(outsidetest::TreeOf(ours).size(), 2u);
}

TEST_F(CabExtract, StoredNamesStayInsideTheTarget)
{
    ASSERT_TRUE(testsupport::RequirePeer("cabextract"));
    const std::vector<CabTestEntry> entries = {{"..\\x", archivetest::TextBytes("climbs out")},
                                               {"/etc/x", archivetest::TextBytes("absolute")},
                                               {"A.PKT", archivetest::TextBytes("a packet")}};
    const std::string cab = m_dir / "names.cab";
    testsupport::WriteFileBytes(cab, archivetest::WriteTestCab(entries).front());
    const auto t = testsupport::RunPeer({"cabextract", "-t", cab});
    ASSERT_EQ(t.exit_code, 0) << t.output;

    const std::string out = m_dir / "a/b/in";
    EXPECT_EQ(m_unpack(cab.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 22);  // "Invalid file name"
    // The name that climbs out is refused; the absolute one is taken below the target, as for every format.
    EXPECT_EQ(outsidetest::TreeOf(m_dir / "a"),
              (std::map<std::string, Bytes>{{"b/in/A.PKT", archivetest::TextBytes("a packet")},
                                            {"b/in/etc/x", archivetest::TextBytes("absolute")}}));
    EXPECT_FALSE(fs::exists(m_dir / "a/b/x"));
}

TEST_F(CabExtract, StreamOutputEqualsFileOutput)
{
    ASSERT_TRUE(testsupport::RequirePeer("gcab"));
    const std::string cab = Gcab("stream.cab", true);
    archive::TUnCab x;
    outsidetest::MemoryStream stream;
    const outsidetest::RunResult s = outsidetest::RunExtractor(x, cab, m_dir / "unused", nullptr, &stream);
    EXPECT_TRUE(s.Clean(x.SelectedFiles()));
    const std::string files = m_dir / "files";
    const outsidetest::RunResult f = outsidetest::RunExtractor(x, cab, files);
    EXPECT_TRUE(f.Clean(x.SelectedFiles()));
    // The cabinet holds the files in the order gcab was given them: the sorted list.
    Bytes concatenated;
    for (const std::string& name : archivetest::ListFiles(files)) {
        const Bytes b = testsupport::ReadFileBytes(files + "/" + name);
        concatenated.insert(concatenated.end(), b.begin(), b.end());
    }
    EXPECT_EQ(stream.bytes, concatenated);
    EXPECT_FALSE(fs::exists(m_dir / "unused"));
}

}  // namespace
