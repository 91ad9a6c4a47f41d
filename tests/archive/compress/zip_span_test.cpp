// Spanned sets: an archive too large for its removable disk goes onto several disks. The drive is a fake
// whose disks the test swaps; the disk files are then named as zip names a split archive (.z01, ... .zip),
// so that zip joins them and 7z reads them as they are.

#include "archive/compress/zip.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "spanned_run.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"
#include "zip_peers.h"

namespace {

namespace fs = std::filesystem;
using archive_test::Bytes;
using archive_test::Files;
using archive_test::SpannedRun;

Files SetFiles()
{
    return {
        {"0000ab01.pkt", archive_test::RandomBytes(100000, 61)},
        {"0000ab02.pkt", archive_test::RandomBytes(90000, 62)},
        {"0000ab03.pkt", archive_test::MailText(50000, 63)},
        {"empty.pkt", {}},
    };
}

TEST(ZipSpannedSet, GoesOntoNumberedDisksThatZipAnd7zRead)
{
    testsupport::TempDir dir;
    const Files files = SetFiles();
    archive_test::WriteFiles(dir / "src", files);
    fs::create_directories(dir / "set");
    constexpr std::uint64_t kCapacity = 60000;
    constexpr std::uint32_t kLeave = 5000;
    SpannedRun run(dir / "set", kCapacity);
    run.zip.LeaveSpaceOnFirstDisk = kLeave;
    run.zip.SetFileSpec({dir / "src/*.pkt"});
    EXPECT_EQ(run.zip.Compress(), 4);
    EXPECT_TRUE(run.errors.empty());
    EXPECT_TRUE(run.zip.ArchiveWritten());

    // Disks 1 to n-1 were swapped out with their labels; the last one is in the drive.
    ASSERT_GE(run.labels.size(), 3u);
    for (std::size_t i = 0; i < run.labels.size(); ++i) {
        char want[32];
        std::snprintf(want, sizeof want, "PKBACK# %03zu", i + 1);
        EXPECT_EQ(run.labels[i], want);
    }
    const std::size_t disks = run.labels.size() + 1;
    EXPECT_EQ(run.requests.size(), disks + 1);  // disk 2 was asked for twice
    EXPECT_EQ(run.requests[1], "2");
    EXPECT_EQ(run.requests[2], "2");

    const Bytes first = testsupport::ReadFileBytes(dir / "set/bundle.z01");
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0], 0x50);
    EXPECT_EQ(first[1], 0x4B);
    EXPECT_EQ(first[2], 0x07);
    EXPECT_EQ(first[3], 0x08);
    EXPECT_LE(first.size(), kCapacity - kLeave);
    for (std::size_t n = 2; n < disks; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "bundle.z%02zu", n);
        EXPECT_LE(fs::file_size(dir / ("set/" + std::string(name))), kCapacity);
    }

    // Every local header lies whole on the disk its central record names.
    const std::string script =
        "import glob, struct, sys\n"
        "names = sorted(glob.glob('bundle.z[0-9][0-9]')) + ['bundle.zip']\n"
        "disks = [open(n, 'rb').read() for n in names]\n"
        "last = disks[-1]\n"
        "e = last.rfind(b'PK\\x05\\x06')\n"
        "this_disk, cd_disk, on_disk, total, size, offset, clen = struct.unpack('<HHHHIIH', last[e+4:e+22])\n"
        "assert this_disk == len(disks) - 1, this_disk\n"
        "cd = b''.join(disks[cd_disk:])[offset:offset+size]\n"
        "pos = 0\n"
        "count = 0\n"
        "while pos < len(cd):\n"
        "    assert cd[pos:pos+4] == b'PK\\x01\\x02'\n"
        "    nlen, xlen, clen2, disk = struct.unpack('<HHHH', cd[pos+28:pos+36])\n"
        "    local = struct.unpack('<I', cd[pos+42:pos+46])[0]\n"
        "    assert local + 30 <= len(disks[disk]), (disk, local)\n"
        "    assert disks[disk][local:local+4] == b'PK\\x03\\x04', (disk, local)\n"
        "    pos += 46 + nlen + xlen + clen2\n"
        "    count += 1\n"
        "assert count == total, count\n"
        "print('OK', len(disks))\n";
    const auto checked = testsupport::RunPeer({"python3", "-c", script}, dir / "set");
    EXPECT_EQ(checked.output, "OK " + std::to_string(disks) + "\n");

    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    const auto seven = testsupport::RunPeer({"7z", "t", "bundle.zip"}, dir / "set");
    EXPECT_EQ(seven.exit_code, 0) << seven.output;
    const auto joined =
        testsupport::RunPeer({"zip", "-q", "-s", "0", "bundle.zip", "--out", dir / "joined.zip"}, dir / "set");
    ASSERT_EQ(joined.exit_code, 0) << joined.output;
    archive_test::ExpectPeersExtract(dir / "joined.zip", files);
    archive_test::ExpectOursExtracts(dir / "joined.zip", files);
}

TEST(ZipSpannedSet, AnArchiveThatFitsTheDiskIsNotSpanned)
{
    testsupport::TempDir dir;
    const Files files = {{"a.pkt", archive_test::MailText(20000, 64)}};
    archive_test::WriteFiles(dir / "src", files);
    fs::create_directories(dir / "set");
    SpannedRun run(dir / "set", 1 << 20);
    run.zip.SetFileSpec({dir / "src/*.pkt"});
    EXPECT_EQ(run.zip.Compress(), 1);
    EXPECT_TRUE(run.requests.empty());
    const Bytes bytes = testsupport::ReadFileBytes(dir / "set/bundle.zip");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[2], 0x03);  // a local header first, no spanning signature
    archive_test::ExpectPeersExtract(dir / "set/bundle.zip", files);
}

TEST(ZipSpannedSet, WithoutADiskHandlerTheSetFailsAndNothingIsWritten)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", SetFiles());
    fs::create_directories(dir / "set");
    SpannedRun run(dir / "set", 60000);
    run.zip.OnInsertDisk = nullptr;
    run.zip.SetFileSpec({dir / "src/*.pkt"});
    EXPECT_EQ(run.zip.Compress(), 0);
    EXPECT_FALSE(run.zip.ArchiveWritten());
    EXPECT_EQ(run.errors, std::vector<std::int32_t>{25270});
    EXPECT_EQ(run.extended_messages, std::vector<std::string>{"OnInsertDisk"});
    EXPECT_TRUE(archive_test::ReadTree(dir / "set").empty());
}

TEST(ZipSpannedSet, ACancelledDiskRequestEndsTheSet)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", SetFiles());
    fs::create_directories(dir / "set");
    SpannedRun run(dir / "set", 60000);
    run.zip.OnInsertDisk = [&](archive::TZipCommon*, const std::string& volume, bool& cancel) {
        run.requests.push_back(volume);
        cancel = volume != "1";  // no second disk at hand
    };
    run.zip.SetFileSpec({dir / "src/*.pkt"});
    EXPECT_EQ(run.zip.Compress(), 0);
    EXPECT_FALSE(run.zip.ArchiveWritten());
    EXPECT_EQ(run.requests, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
