// ZVMF archive files: what the tool writes is read by python's zipfile and unzip byte for byte, what they write
// the tool extracts byte for byte, the members the tool does not replace go over into the new archive, and an
// archive that does not read leaves the old file as it was.
#include "basetool/zvmf_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/basetool/tool_test_support.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace basetool;
namespace fs = std::filesystem;

// Records-like bytes that deflate well but not to nothing.
std::string SampleBytes(std::size_t n, unsigned seed)
{
    std::string b(n, '\0');
    unsigned x = seed;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = static_cast<char>(i % 7 == 0 ? (x >> 16) : 'a' + i % 23);
    }
    return b;
}

std::string FileText(const std::string& path)
{
    const std::vector<std::uint8_t> b = testsupport::ReadFileBytes(path);
    return std::string(b.begin(), b.end());
}

// Runs a python script with the archive as its argument; its output.
std::string Python(const std::string& script, const std::string& zip)
{
    EXPECT_TRUE(testsupport::RequirePeer("python3"));
    const testsupport::RunResult r = testsupport::RunPeer({"python3", "-c", script, zip});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return r.output;
}

// The names, sizes and CRC verdict of an archive, as python's zipfile reads it.
std::string PythonListing(const std::string& zip)
{
    return Python("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
                  "print(' '.join('%s:%d:%d' % (i.filename, i.file_size, i.compress_type) for i in z.infolist()),"
                  " z.testzip())",
                  zip);
}

std::string UnzipMember(const std::string& zip, const std::string& member)
{
    EXPECT_TRUE(testsupport::RequirePeer("unzip"));
    const testsupport::RunResult r = testsupport::RunPeer({"unzip", "-p", zip, member});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return r.output;
}

std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir))
        v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

class ZvmfFileTest : public tooltest::ToolTest
{
protected:
    std::string Zip() const { return m_zips / "RU.TEST.ZVMF"; }
    std::string Records(const std::string& bytes)
    {
        const std::string path = m_zips / ("records" + std::to_string(++m_sources));
        testsupport::WriteFileText(path, bytes);
        return path;
    }
    testsupport::TempDir m_zips;
    int m_sources = 0;
};

TEST_F(ZvmfFileTest, AWrittenArchiveReadsByteForByteInThePeersAndBackInTheTool)
{
    const std::string records = SampleBytes(200000, 1);
    const std::string description = "Эхо RU.TEST\r\nза декабрь\r\n";
    WriteZvmf(Zip(), {Records(records), description, true});
    EXPECT_EQ(PythonListing(Zip()),
              "base.vmf:200000:8 descript.txt:" + std::to_string(description.size()) + ":0 None\n");
    EXPECT_EQ(UnzipMember(Zip(), "base.vmf"), records);
    EXPECT_EQ(UnzipMember(Zip(), "descript.txt"), description);
    // Only the archive is left beside the sources.
    EXPECT_EQ(FilesIn(m_zips.Str()), (std::vector<std::string>{"RU.TEST.ZVMF", "records1"}));

    const std::string out = m_zips / "out.vmf";
    EXPECT_TRUE(ExtractZvmfMember(Zip(), kZvmfRecordsMember, out));
    EXPECT_EQ(FileText(out), records);
    EXPECT_EQ(ReadZvmfDescription(Zip()), description);

    // An empty records file is an empty member; an archive without a description reads as an empty one, and a
    // member it does not hold gives an empty file, an old one cut to nothing.
    WriteZvmf(Zip(), {Records(""), std::nullopt, false});
    EXPECT_EQ(PythonListing(Zip()), "base.vmf:0:0 None\n");
    EXPECT_EQ(ReadZvmfDescription(Zip()), "");
    EXPECT_FALSE(ExtractZvmfMember(Zip(), kZvmfDescriptionMember, out));
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(fs::file_size(out), 0u);
}

TEST_F(ZvmfFileTest, ArchivesOfAnotherWriterAreExtractedByteForByteAndTheirOtherMembersCarried)
{
    // Deflated at python's best, with a member the tool does not know and a description.
    Python("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=9)\n"
           "z.writestr('descript.txt', 'old text\\r\\n')\n"
           "z.writestr('base.vmf', bytes(range(256)) * 300)\n"
           "z.writestr('notes.bin', bytes(i * 7 % 251 for i in range(5000)))\n"
           "z.close()\n",
           Zip());
    const std::string out = m_zips / "out.vmf";
    ASSERT_TRUE(ExtractZvmfMember(Zip(), kZvmfRecordsMember, out));
    std::string expected;
    for (int k = 0; k < 300; ++k)
        for (int c = 0; c < 256; ++c)
            expected += static_cast<char>(c);
    EXPECT_EQ(FileText(out), expected);
    const std::string notes = UnzipMember(Zip(), "notes.bin");

    // New records: the description and the other member go over, in their order.
    const std::string records = SampleBytes(3000, 2);
    std::vector<std::string> steps;
    WriteZvmf(Zip(), {Records(records), std::nullopt, true}, [&](ArchiveStep s, const std::string& e, int) {
        const std::string step = (s == ArchiveStep::Add ? "add " : s == ArchiveStep::Other ? "test " : "? ") + e;
        if (steps.empty() || steps.back() != step)
            steps.push_back(step);
        return false;
    });
    EXPECT_EQ(PythonListing(Zip()), "descript.txt:10:8 notes.bin:5000:8 base.vmf:3000:8 None\n");
    EXPECT_EQ(UnzipMember(Zip(), "base.vmf"), records);
    EXPECT_EQ(UnzipMember(Zip(), "notes.bin"), notes);
    EXPECT_EQ(ReadZvmfDescription(Zip()), "old text\r\n");
    EXPECT_NE(std::find(steps.begin(), steps.end(), "add base.vmf"), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), "test notes.bin"), steps.end());

    // A new description keeps the records as they are.
    WriteZvmf(Zip(), {{}, std::string("new\r\n"), true});
    EXPECT_EQ(PythonListing(Zip()), "notes.bin:5000:8 base.vmf:3000:8 descript.txt:5:0 None\n");
    EXPECT_EQ(UnzipMember(Zip(), "base.vmf"), records);
    EXPECT_EQ(UnzipMember(Zip(), "descript.txt"), "new\r\n");

    // Without the old members the archive holds only what is given.
    WriteZvmf(Zip(), {Records("x"), std::nullopt, false});
    EXPECT_EQ(PythonListing(Zip()), "base.vmf:1:0 None\n");
}

// Each damaged archive, as python writes it, and the library's text for it. A write that would carry the
// damaged part is refused and leaves the file and the folder as they were; extracting a damaged member leaves an
// empty file.
TEST_F(ZvmfFileTest, ADamagedArchiveIsRefusedWithoutTouchingTheOldFile)
{
    const std::string two_members = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                    "z.writestr('base.vmf', b'records' * 50)\nz.writestr('descript.txt', b'about')\n"
                                    "z.close()\nb = bytearray(open(sys.argv[1], 'rb').read())\n";
    // Flips a byte of the member's data after python took its CRC.
    const auto flip = [](const std::string& member) {
        return "i = zipfile.ZipFile(sys.argv[1]).getinfo('" + member +
               "')\nb[i.header_offset + 30 + len(i.filename) + 3] ^= 0x20\nopen(sys.argv[1], 'wb').write(b)\n";
    };
    struct Case
    {
        const char* what;
        std::string script;  // writes sys.argv[1]
        const char* text;    // the library's message
        bool new_records;    // the write replaces the records (else the description)
        bool records_damaged;
    };
    const Case cases[] = {
        {"no ZIP file", "import sys\nopen(sys.argv[1], 'wb').write(bytes(range(256)) * 2)\n",
         "Invalid file - not a PKZip file", true, true},
        {"a flipped byte in the records", two_members + flip("base.vmf"), "Failed CRC Check", false, true},
        {"a flipped byte in the description", two_members + flip("descript.txt"), "Failed CRC Check", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Python(c.script, Zip());
        const std::vector<std::uint8_t> old = testsupport::ReadFileBytes(Zip());
        ZvmfContent change;
        if (c.new_records)
            change.records_file = Records(SampleBytes(1000, 3));
        else
            change.description = "new";
        const std::vector<std::string> before = FilesIn(m_zips.Str());
        try {
            WriteZvmf(Zip(), change);
            ADD_FAILURE() << "written";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
        EXPECT_EQ(testsupport::ReadFileBytes(Zip()), old);
        EXPECT_EQ(FilesIn(m_zips.Str()), before);

        const std::string out = m_zips / "out.vmf";
        testsupport::WriteFileText(out, "left over");
        if (c.records_damaged) {
            EXPECT_THROW((void)ExtractZvmfMember(Zip(), kZvmfRecordsMember, out), std::exception);
            EXPECT_EQ(fs::file_size(out), 0u);
        } else {
            EXPECT_TRUE(ExtractZvmfMember(Zip(), kZvmfRecordsMember, out));
            EXPECT_EQ(fs::file_size(out), 350u);
            EXPECT_THROW((void)ReadZvmfDescription(Zip()), std::exception);
        }
        fs::remove(out);
    }
}

TEST_F(ZvmfFileTest, TheUsersStopEndsAWriteBeforeTheOldArchiveIsReplaced)
{
    WriteZvmf(Zip(), {Records("old records"), std::string("d"), true});
    const std::vector<std::uint8_t> old = testsupport::ReadFileBytes(Zip());
    const std::vector<std::string> before = FilesIn(m_zips.Str());
    const std::string records = Records(SampleBytes(300000, 4));
    for (const ArchiveStep stop_at : {ArchiveStep::Add, ArchiveStep::Other}) {
        EXPECT_ANY_THROW(WriteZvmf(Zip(), {records, std::nullopt, true},
                                   [&](ArchiveStep s, const std::string&, int) { return s == stop_at; }));
        EXPECT_EQ(testsupport::ReadFileBytes(Zip()), old);
    }
    std::vector<std::string> after = FilesIn(m_zips.Str());
    after.erase(std::remove(after.begin(), after.end(), "records2"), after.end());
    EXPECT_EQ(after, before);
}

}  // namespace
