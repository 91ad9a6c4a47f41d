// Archives made by the real archivers in the test, and the RAR fixtures, recognised by the built-in rows.

#include "core/packers/packer_table.h"

#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace core {
namespace {

std::vector<std::uint8_t> Head(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> head(kSignatureBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

// Archives no program here can make, kept with the archive library's test data.
std::string FixtureDir()
{
    return testsupport::SourceDir() + "/tests/archive/data/";
}

int RowOf(const PackerRows& rows, const char* name)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

class PackerSignature : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadPackerTable(m_rows, {}, false);
        std::string text;
        for (int i = 0; i < 2000; ++i)
            text += "AREA FIDO.TEST line " + std::to_string(i % 17) + "\r\n";
        testsupport::WriteFileText(m_dir / "text.pkt", text);
        std::vector<std::uint8_t> noise(3000);
        std::uint32_t x = 12345;
        for (auto& b : noise) {
            x = x * 1103515245u + 12345u;
            b = static_cast<std::uint8_t>(x >> 24);
        }
        testsupport::WriteFileBytes(m_dir / "noise.pkt", noise);
    }

    // Runs an archiver in the work folder and returns the row that the archive it made is recognised as.
    int Made(const std::vector<std::string>& argv, const std::string& archive)
    {
        if (!testsupport::RequirePeer(argv[0]))
            return -2;
        const auto run = testsupport::RunPeer(argv, m_dir.Str());
        EXPECT_EQ(run.exit_code, 0) << run.output;
        return MatchPackerSignature(m_rows, Head(m_dir / archive));
    }

    PackerRows m_rows;
    testsupport::TempDir m_dir;
};

TEST_F(PackerSignature, ArchivesOfRealArchivers)
{
    EXPECT_EQ(Made({"zip", "-q", "z.zip", "text.pkt", "noise.pkt"}, "z.zip"), RowOf(m_rows, "PKZIP"));
    EXPECT_EQ(Made({"zip", "-q", "-0", "s.zip", "noise.pkt"}, "s.zip"), RowOf(m_rows, "PKZIP"));
    EXPECT_EQ(Made({"arj", "a", "-y", "a.arj", "text.pkt", "noise.pkt"}, "a.arj"), RowOf(m_rows, "ARJ"));
    EXPECT_EQ(Made({"arj", "a", "-m0", "-y", "s.arj", "noise.pkt"}, "s.arj"), RowOf(m_rows, "ARJ"));
    for (const char* mode : {"a0o5", "a1o5", "a2o5", "a1o6", "a1o7", "a1z"}) {
        SCOPED_TRACE(mode);
        const std::string name = std::string(mode) + ".lzh";
        EXPECT_EQ(Made({"jlha", mode, name, "text.pkt", "noise.pkt"}, name), RowOf(m_rows, "LHARC"));
    }
    // ARC marks each entry's method in its second byte: 8 crunched, 9 squashed, 2 stored (no built-in row).
    EXPECT_EQ(Made({"arc", "a", "c.arc", "text.pkt"}, "c.arc"), RowOf(m_rows, "ARC-I"));
    EXPECT_EQ(Made({"arc", "aq", "q.arc", "text.pkt"}, "q.arc"), RowOf(m_rows, "ARC-II"));
    EXPECT_EQ(Made({"arc", "as", "s.arc", "text.pkt"}, "s.arc"), -1);
    // Cabinets have no built-in row; a row of the user's with "MSCF" finds them.
    EXPECT_EQ(Made({"gcab", "-c", "-z", "m.cab", "text.pkt", "noise.pkt"}, "m.cab"), -1);
    SetPackerEntry(m_rows[10], "CAB\tgcab -c %f %p\tgcab -x %f -C %p\t4D\t53\t43\t46");
    EXPECT_EQ(MatchPackerSignature(m_rows, Head(m_dir / "m.cab")), 10);
    EXPECT_EQ(MatchPackerSignature(m_rows, Head(m_dir / "noise.pkt")), -1);
}

TEST(PackerSignatureFixtures, RarArchives)
{
    PackerRows rows;
    LoadPackerTable(rows, {}, false);
    const std::string dir = FixtureDir();
    struct Case
    {
        const char* file;
        int want;
    };
    const Case cases[] = {
        {"test_read_format_rar.rar", 1},
        {"test_read_format_rar4_encrypted.rar", 1},
        // RAR 5 carries 01 00 after "Rar!" 1A 07, which the built-in row (ending in 00) does not take.
        {"test_read_format_rar5_compressed.rar", -1},
        {"test_read_format_rar5_multiarchive.part01.rar", -1},
        {"test_read_format_cab_1.cab", -1},
        {"test_read_format_lha_header0.lzh", 3},
        {"test_read_format_lha_header3.lzh", 3},
        {"test_read_format_zip_implode.zip", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto head = Head(dir + c.file);
        ASSERT_EQ(head.size(), kSignatureBytes);
        EXPECT_EQ(MatchPackerSignature(rows, head), c.want);
    }
}

}  // namespace
}  // namespace core
