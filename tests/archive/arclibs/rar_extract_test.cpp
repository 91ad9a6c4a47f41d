// RAR archives extracted by the RAR extractor through our RAR library, against unar (not built on libarchive)
// and bsdtar: the corpus fixtures, archives of the tests' own writer, volume sets and encrypted entries.
#include "archive/formats/rar/un_rar.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/core/arc_messages.h"
#include "tests/archive/arclibs/outside_fixtures.h"
#include "tests/archive/support/rar_test_writer.h"
#include "tests/archive/support/test_bytes.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using archivetest::RarTestEntry;
using Bytes = std::vector<std::uint8_t>;

std::string Fixture(const std::string& name)
{
    return testsupport::SourceDir() + "/tests/archive/data/" + name;
}

// Writes the volumes under their numbering's names, in a folder of their own (unar takes archives named alike
// for volumes of one set); the first one's path.
std::string WriteRar(const std::string& base, const std::vector<RarTestEntry>& entries,
                     const archivetest::RarTestOptions& options)
{
    fs::create_directories(fs::path(base).parent_path());
    const auto volumes = archivetest::WriteTestRar(entries, options);
    const auto names = archivetest::RarTestVolumeNames(base, volumes.size(), options.rar5);
    for (std::size_t i = 0; i < volumes.size(); ++i)
        testsupport::WriteFileBytes(names[i], volumes[i]);
    return names[0];
}

const std::vector<RarTestEntry>& MailEntries()
{
    static const std::vector<RarTestEntry> entries = [] {
        std::vector<RarTestEntry> e = {
            {"0000AA01.PKT", archivetest::TextBytes(archivetest::MailLikeText(30000, 3))},
            {"NODELIST\\NODELIST.123", archivetest::TextBytes(archivetest::MailLikeText(50000, 4))},
            {"NODELIST", {}, true},
            {"BIN.DAT", archivetest::RandomBytes(20000, 5)},
            {"EMPTY.TXT", {}},
        };
        return e;
    }();
    return entries;
}

class RarExtract : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(archive::TUnRar::Loaded()) << "libvesk-unrar.so is not found"; }
    testsupport::TempDir m_dir;
};

TEST_F(RarExtract, ArchivesComeOutAsUnarAndBsdtarGiveThem)
{
    ASSERT_TRUE(testsupport::RequirePeer("unar"));
    ASSERT_TRUE(testsupport::RequirePeer("bsdtar"));
    const archivetest::UnPackFn unpack = archivetest::LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    std::vector<RarTestEntry> unix_entries = MailEntries();
    for (auto& e : unix_entries)
        e.unix_host = true;
    unix_entries.push_back({"link.txt", archivetest::TextBytes("0000AA01.PKT"), false, true, false, true});
    const std::string archives[] = {
        Fixture("test_read_format_rar.rar"),              // version 4: a folder, a link, a file in a folder
        Fixture("test_read_format_rar5_compressed.rar"),  // version 5, compressed
        WriteRar(m_dir / "stored4/a", MailEntries(), {false, 0}),
        WriteRar(m_dir / "stored5/a", MailEntries(), {true, 0}),
        WriteRar(m_dir / "unix4/a", unix_entries, {false, 0}),
        WriteRar(m_dir / "unix5/a", unix_entries, {true, 0}),
    };
    int n = 0;
    for (const std::string& a : archives) {
        SCOPED_TRACE(a);
        const std::string ours = m_dir / ("ours" + std::to_string(n));
        const std::string by_unar = m_dir / ("unar" + std::to_string(n));
        const std::string by_bsdtar = m_dir / ("bsdtar" + std::to_string(n));
        ++n;
        EXPECT_EQ(unpack(a.c_str(), ours.c_str(), nullptr, nullptr, "*", "O"), 0);
        const auto u = testsupport::RunPeer({"unar", "-q", "-D", "-o", by_unar, a});
        ASSERT_EQ(u.exit_code, 0) << u.output;
        fs::create_directories(by_bsdtar);
        const auto b = testsupport::RunPeer({"bsdtar", "-xf", a, "-C", by_bsdtar});
        ASSERT_EQ(b.exit_code, 0) << b.output;
        EXPECT_FALSE(outsidetest::TreeOf(ours).empty());
        EXPECT_EQ(outsidetest::CompareWithLinksAsText(ours, by_unar), "");
        EXPECT_EQ(outsidetest::CompareWithLinksAsText(ours, by_bsdtar), "");
        // A link is a regular file here, never a link of the file system.
        for (const auto& e : fs::recursive_directory_iterator(ours))
            EXPECT_FALSE(e.is_symlink()) << e.path();
    }
}

TEST_F(RarExtract, VolumeSetsAskTheNextVolumeHandlerForEachVolume)
{
    ASSERT_TRUE(testsupport::RequirePeer("unar"));
    std::vector<RarTestEntry> entries = MailEntries();
    // libarchive reads the last volume of a version 5 set only when it holds more than a few hundred bytes.
    entries.push_back({"TAIL.TXT", archivetest::TextBytes(archivetest::MailLikeText(3000, 6))});
    for (const bool rar5 : {false, true}) {
        SCOPED_TRACE(rar5 ? "version 5" : "version 4");
        const std::string base = m_dir / (rar5 ? "set5/a" : "set4/a");
        const std::string first = WriteRar(base, entries, {rar5, 40000});
        const auto names = archivetest::RarTestVolumeNames(base, 3, rar5);
        ASSERT_TRUE(fs::exists(names[2]));

        // With a handler that takes each volume offered, the whole set comes out as unar gives it.
        archive::TUnRar x;
        const std::string ours = base + "-ours";
        const outsidetest::VolumeAnswers take = {names[1], names[2]};
        const outsidetest::RunResult r = outsidetest::RunExtractor(x, first, ours, &take);
        EXPECT_TRUE(r.Clean(x.SelectedFiles())) << testing::PrintToString(r.errors) << ", " << r.failed << " failed";
        EXPECT_EQ(x.SelectedFiles(), 5);
        std::vector<std::string> asked = r.volumes_asked;
        for (auto& a : asked)
            std::replace(a.begin(), a.end(), '\\', '/');
        EXPECT_EQ(asked, (std::vector<std::string>{names[1], names[2]}));
        const std::string by_unar = base + "-unar";
        const auto u = testsupport::RunPeer({"unar", "-q", "-D", "-o", by_unar, first});
        ASSERT_EQ(u.exit_code, 0) << u.output;
        EXPECT_EQ(outsidetest::CompareWithLinksAsText(ours, by_unar), "");

        // Declining a volume breaks the chain at the entry that goes on in it: that one is not there.
        const std::string declined = base + "-declined";
        const outsidetest::VolumeAnswers decline = {""};
        const outsidetest::RunResult d = outsidetest::RunExtractor(x, first, declined, &decline);
        EXPECT_NE(std::find(d.errors.begin(), d.errors.end(), archive::Code(archive::ArcMsg::BrokenMultiVolume)),
                  d.errors.end());
        EXPECT_LT(d.passed, x.SelectedFiles());
        for (const auto& [name, bytes] : outsidetest::TreeOf(declined))
            EXPECT_EQ(bytes, outsidetest::TreeOf(by_unar)[name]) << name;
    }

    // The corpus set lacks its third volume: the handler is asked for it after the second, and the entry
    // that spans them does not come out, not even in part.
    archive::TUnRar x;
    const std::string part1 = Fixture("test_read_format_rar5_multiarchive.part01.rar");
    const std::string part2 = Fixture("test_read_format_rar5_multiarchive.part02.rar");
    const std::string out = m_dir / "corpus-set";
    const outsidetest::VolumeAnswers only_two = {part2};
    const outsidetest::RunResult r = outsidetest::RunExtractor(x, part1, out, &only_two);
    EXPECT_EQ(r.volumes_asked.size(), 2u);
    EXPECT_EQ(r.passed, 0);
    EXPECT_FALSE(r.errors.empty());
    EXPECT_TRUE(outsidetest::TreeOf(out).empty());

    // UnPack gives no next-volume handler: the set fails.
    const archivetest::UnPackFn unpack = archivetest::LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    const std::string first = m_dir / "set5/a.part1.rar";
    EXPECT_NE(unpack(first.c_str(), (m_dir / "unpacked").c_str(), nullptr, nullptr, "*", "O"), 0);
}

TEST_F(RarExtract, EncryptedEntriesFailAndLeaveNothingOfThemselves)
{
    const archivetest::UnPackFn unpack = archivetest::LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    const std::string fixture = Fixture("test_read_format_rar4_encrypted.rar");
    for (const char* password : {static_cast<const char*>(nullptr), "password"}) {
        SCOPED_TRACE(password ? password : "no password");
        const std::string out = m_dir / (password ? "with/in" : "without/in");
        EXPECT_NE(unpack(fixture.c_str(), out.c_str(), password, nullptr, "*", "O"), 0);
        // Nothing beside the target, and of the encrypted entries not even a part.
        for (const auto& e : fs::directory_iterator(fs::path(out).parent_path()))
            EXPECT_EQ(e.path().filename(), "in");
        EXPECT_FALSE(fs::exists(out + "/b.txt"));
        EXPECT_FALSE(fs::exists(out + "/d.txt"));
        for (const auto& e : fs::directory_iterator(out))
            EXPECT_EQ(e.path().filename().string().rfind(".vesk", 0), std::string::npos) << e.path();
    }
}

TEST_F(RarExtract, StreamOutputEqualsFileOutput)
{
    for (const bool rar5 : {false, true}) {
        SCOPED_TRACE(rar5 ? "version 5" : "version 4");
        const std::string archive = WriteRar(m_dir / (rar5 ? "s5/a" : "s4/a"), MailEntries(), {rar5, 0});
        archive::TUnRar x;
        outsidetest::MemoryStream stream;
        const outsidetest::RunResult s = outsidetest::RunExtractor(x, archive, m_dir / "unused", nullptr, &stream);
        EXPECT_TRUE(s.Clean(x.SelectedFiles()));
        const std::string files = m_dir / (rar5 ? "f5" : "f4");
        const outsidetest::RunResult f = outsidetest::RunExtractor(x, archive, files);
        EXPECT_TRUE(f.Clean(x.SelectedFiles()));
        Bytes concatenated;
        for (const RarTestEntry& e : MailEntries()) {
            if (e.folder)
                continue;
            std::string path = files + "/" + e.name;
            std::replace(path.begin(), path.end(), '\\', '/');
            const Bytes got = testsupport::ReadFileBytes(path);
            EXPECT_EQ(got, e.data) << e.name;
            concatenated.insert(concatenated.end(), got.begin(), got.end());
        }
        EXPECT_EQ(stream.bytes, concatenated);
        EXPECT_FALSE(fs::exists(m_dir / "unused"));
    }
}

}  // namespace
