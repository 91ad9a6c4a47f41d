// Extraction of a ZIP set spanned over removable disks: the extractor asks for each disk it needs and reads
// entries that go on from one disk to the next. The drive is a fake that holds one disk at a time: the disk's
// file stands in the drive folder under the archive's name and its label is what the drive reports.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "archive/formats/zip/un_zip.h"
#include "tests/archive/compress/spanned_run.h"
#include "tests/archive/compress/zip_peers.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using archive::TZipCommon;
using archive_test::Bytes;
using archive_test::Files;

std::string DiskLabel(int n)
{
    char label[32];
    std::snprintf(label, sizeof label, "PKBACK# %03d", n);
    return label;
}

// A drive of removable disks; disk n (1-based) is the file disks[n - 1]. Insert(0) leaves the drive empty.
class DiskDrive : public archive::DriveQuery
{
public:
    DiskDrive(std::string folder, std::vector<Bytes> disks) : m_folder(std::move(folder)), m_disks(std::move(disks))
    {
        fs::create_directories(m_folder);
    }
    std::string Archive() const { return m_folder + "/bundle.zip"; }
    int Count() const { return static_cast<int>(m_disks.size()); }
    int Inserted() const { return m_inserted; }

    void Insert(int n)
    {
        m_inserted = n;
        fs::remove(Archive());
        if (n > 0)
            testsupport::WriteFileBytes(Archive(), m_disks[static_cast<std::size_t>(n - 1)]);
    }

    bool VolumeInformation(const std::string&, archive::VolumeInfo& info) override
    {
        if (m_inserted == 0)
            return false;  // no disk in the drive
        info = archive::VolumeInfo{};
        info.label = DiskLabel(m_inserted);
        info.serial = 0x1000u + static_cast<std::uint32_t>(m_inserted);
        return true;
    }
    std::uint8_t DriveType(const std::string&) override { return 2; }
    bool FreeSpace(const std::string&, std::uint64_t& free_bytes, std::uint64_t& total_bytes) override
    {
        total_bytes = 1457664;
        free_bytes = 0;
        return m_inserted != 0;
    }

private:
    std::string m_folder;
    std::vector<Bytes> m_disks;
    int m_inserted = 0;
};

// The extractor on the drive, with the disk requests answered by inserting the disk asked for, unless a test
// puts its own answer in place.
struct SpannedExtraction
{
    SpannedExtraction(DiskDrive& d, const std::string& out) : drive(d)
    {
        zip.DiskManager().SetDriveQuery(&drive);
        zip.OnError = [this](TZipCommon*, const std::string&, const std::string& extended, const std::string&,
                             std::int32_t code) {
            errors.push_back(code);
            extended_messages.push_back(extended);
        };
        zip.OnEnd = [this](TZipCommon*, const std::string& name, bool pass) {
            (pass ? passed : failed).push_back(fs::path(name).filename().string());
        };
        zip.OnGetZipFirstDisk = [this](TZipCommon*, bool& cancel) {
            requests.push_back("first");
            drive.Insert(1);
            cancel = false;
        };
        zip.OnGetZipLastDisk = [this](TZipCommon*, bool& cancel) {
            requests.push_back("last");
            drive.Insert(drive.Count());
            cancel = false;
        };
        zip.OnGetZipNextDisk = [this](TZipCommon*, const std::string& volume, bool& cancel) {
            requests.push_back(volume);
            if (answer) {
                answer(std::stoi(volume), cancel);
                return;
            }
            drive.Insert(std::stoi(volume));
            cancel = false;
        };
        zip.ConfirmOverwrites = false;
        zip.RestoreFileAttr = false;
        zip.SetArchiveFile(drive.Archive());
        zip.SetExtractDir(out);
        zip.SetFileSpec({"*.*"});
    }

    DiskDrive& drive;
    archive::TUnZip zip;
    std::function<void(int disk, bool& cancel)> answer;
    std::vector<std::int32_t> errors;
    std::vector<std::string> extended_messages;
    std::vector<std::string> requests;
    std::vector<std::string> passed;
    std::vector<std::string> failed;
};

// Our compressor's set on disks of the given capacity: bundle.z01 ... and bundle.zip, in disk order.
std::vector<Bytes> WriteOurSet(const std::string& dir, const Files& files, std::uint64_t capacity)
{
    archive_test::WriteFiles(dir + "/src", files);
    fs::create_directories(dir + "/set");
    archive_test::SpannedRun run(dir + "/set", capacity);
    run.zip.SetFileSpec({dir + "/src/*.*"});
    EXPECT_EQ(run.zip.Compress(), static_cast<std::int32_t>(files.size()));
    EXPECT_TRUE(run.errors.empty());
    std::vector<Bytes> disks;
    for (std::size_t n = 1; n <= run.labels.size(); ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/set/bundle.z%02zu", n);
        disks.push_back(testsupport::ReadFileBytes(dir + name));
    }
    disks.push_back(testsupport::ReadFileBytes(dir + "/set/bundle.zip"));
    return disks;
}

// Entries larger than a disk, deflated and stored (an archive is stored as it is), so that each crosses a disk
// boundary.
Files CrossingFiles()
{
    return {
        {"0000ab01.pkt", archive_test::RandomBytes(70000, 71)},
        {"0000ab02.pkt", archive_test::MailText(260000, 72)},
        {"nodediff.arj", archive_test::RandomBytes(65000, 73)},
        {"small.pkt", archive_test::Text("a small packet\r\n")},
    };
}

TEST(UnZipSpannedSet, OurSetComesOutWholeThroughTheDiskRequests)
{
    testsupport::TempDir dir;
    const Files files = CrossingFiles();
    const std::vector<Bytes> disks = WriteOurSet(dir.Str(), files, 60000);
    ASSERT_GE(disks.size(), 3u);

    DiskDrive drive(dir / "drive", disks);
    drive.Insert(drive.Count());  // the user starts with the last disk, which holds the directory
    SpannedExtraction e(drive, dir / "out");
    ASSERT_EQ(e.zip.ArcType(), archive::TArcType::atZipMV);
    EXPECT_EQ(e.zip.Extract(), 4);

    EXPECT_TRUE(e.errors.empty()) << e.errors.front();
    EXPECT_TRUE(e.failed.empty());
    EXPECT_EQ(e.passed.size(), 4u);
    archive_test::ExpectSameFiles(archive_test::ReadTree(dir / "out"), files, "our extractor");

    // The directory lies on the last disk; then every disk was asked for once, in order.
    std::vector<std::string> want = {"first"};
    for (int n = 2; n <= drive.Count(); ++n)
        want.push_back(std::to_string(n));
    EXPECT_EQ(e.requests, want);
}

}  // namespace
