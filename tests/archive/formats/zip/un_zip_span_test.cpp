// Extraction of a ZIP set spanned over removable disks: the extractor asks for each disk it needs and reads
// entries that go on from one disk to the next. The drive is a fake that holds one disk at a time: the disk's
// file stands in the drive folder under the archive's name and its label is what the drive reports.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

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
            (pass ? passed : failed).push_back(name.substr(name.find_last_of("\\/") + 1));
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

// Disk 1 (from a disk that is not numbered 1 the first one is asked for as such), then 2 ... last.
std::vector<std::string> EveryDiskInOrder(int count)
{
    std::vector<std::string> want = {"first"};
    for (int n = 2; n <= count; ++n)
        want.push_back(std::to_string(n));
    return want;
}

// Many small entries with long names, so that their directory fills more than a disk of 60,000 bytes.
Files DirectoryFiles()
{
    Files files;
    for (unsigned i = 0; i < 900; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, "%04u_%s.pkt", i,
                      "mail_from_the_boss_of_this_point_to_its_point_station_packed_into_one_small_packet_of_text");
        files[name] = archive_test::MailText(8 + i % 29, 200 + i);
    }
    return files;
}

// Where the last disk's end record (22 bytes at its end, no comment) says the directory starts.
struct DirectoryPlace
{
    int start_disk = 0;  // 1-based
    int end_disk = 0;
    std::uint32_t offset = 0;
};

DirectoryPlace PlaceOfDirectory(const std::vector<Bytes>& disks)
{
    const Bytes& last = disks.back();
    DirectoryPlace p;
    if (last.size() < 22 || last[last.size() - 22] != 0x50 || last[last.size() - 21] != 0x4B ||
        last[last.size() - 20] != 0x05 || last[last.size() - 19] != 0x06) {
        ADD_FAILURE() << "no end record at the end of the last disk";
        return p;
    }
    const std::uint8_t* r = &last[last.size() - 22];
    p.end_disk = (r[4] | r[5] << 8) + 1;
    p.start_disk = (r[6] | r[7] << 8) + 1;
    p.offset = static_cast<std::uint32_t>(r[16] | r[17] << 8 | r[18] << 16 | static_cast<std::uint32_t>(r[19]) << 24);
    return p;
}

std::string DiskRequest(int n)
{
    return n == 1 ? "first" : std::to_string(n);
}

// With the last disk in the drive: the directory's start disk and each one after it for the walk, then the
// disks of the entries in order. The entries end on the directory's start disk, in front of the directory.
std::vector<std::string> WalkThenEntries(const DirectoryPlace& p)
{
    std::vector<std::string> want;
    if (p.start_disk != p.end_disk)
        for (int n = p.start_disk; n <= p.end_disk; ++n)
            want.push_back(DiskRequest(n));
    const std::vector<std::string> entries = EveryDiskInOrder(p.start_disk);
    want.insert(want.end(), entries.begin(), entries.end());
    return want;
}

// zip's name of part n of a split archive: split.z01, split.z02, ...
std::string SplitPart(const testsupport::TempDir& dir, int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "split.z%02d", n);
    return dir / name;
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
    EXPECT_EQ(e.requests, EveryDiskInOrder(drive.Count()));
}

TEST(UnZipSpannedSet, OurDirectoryAcrossSeveralDisksIsWalkedDiskByDisk)
{
    testsupport::TempDir dir;
    const Files files = DirectoryFiles();
    const std::vector<Bytes> disks = WriteOurSet(dir.Str(), files, 60000);
    const DirectoryPlace place = PlaceOfDirectory(disks);
    // The directory starts behind the last entry and crosses two disk boundaries: one disk holds records only.
    ASSERT_GT(place.offset, 0u);
    ASSERT_GE(place.end_disk - place.start_disk, 2);
    ASSERT_EQ(place.end_disk, static_cast<int>(disks.size()));

    DiskDrive drive(dir / "drive", disks);
    drive.Insert(drive.Count());
    SpannedExtraction e(drive, dir / "out");
    ASSERT_EQ(e.zip.ArcType(), archive::TArcType::atZipMV);
    EXPECT_EQ(e.zip.Extract(), static_cast<std::int32_t>(files.size()));
    EXPECT_TRUE(e.errors.empty()) << e.errors.front();
    EXPECT_TRUE(e.failed.empty());
    archive_test::ExpectSameFiles(archive_test::ReadTree(dir / "out"), files, "our extractor");
    EXPECT_EQ(e.requests, WalkThenEntries(place));
}

// A disk the walk needs is refused: the walk ends there and the directory is reported incomplete. Refusing
// everything after it extracts nothing; bringing disk 1 extracts the entries of the records walked so far.
TEST(UnZipSpannedSet, ARefusedDiskOfTheDirectoryEndsTheWalk)
{
    testsupport::TempDir dir;
    const Files files = DirectoryFiles();
    const std::vector<Bytes> disks = WriteOurSet(dir.Str(), files, 60000);
    const DirectoryPlace place = PlaceOfDirectory(disks);
    ASSERT_GE(place.end_disk - place.start_disk, 2);
    ASSERT_GT(place.start_disk, 1);
    const int refused = place.start_disk + 1;
    for (const bool first_disk_brought : {false, true}) {
        SCOPED_TRACE(first_disk_brought ? "disk 1 brought afterwards" : "every later disk refused");
        const std::string out = dir / (first_disk_brought ? "brought" : "refused");
        DiskDrive drive(dir / "drive", disks);
        drive.Insert(drive.Count());
        SpannedExtraction e(drive, out);
        e.answer = [&](int disk, bool& cancel) {
            cancel = disk >= refused;
            if (!cancel)
                drive.Insert(disk);
        };
        if (!first_disk_brought) {
            e.zip.OnGetZipFirstDisk = [&](TZipCommon*, bool& cancel) {
                e.requests.push_back("first");
                (void)cancel;  // left true
            };
        }
        const std::int32_t extracted = e.zip.Extract();
        EXPECT_EQ(e.errors, std::vector<std::int32_t>{25110});
        const Files got = archive_test::ReadTree(out);
        ASSERT_GE(e.requests.size(), 3u);
        EXPECT_EQ(e.requests[0], DiskRequest(place.start_disk));
        EXPECT_EQ(e.requests[1], std::to_string(refused));
        // Then disk 1 and on in order, as far as the entries of the records walked reach.
        const std::vector<std::string> entry_disks(e.requests.begin() + 2, e.requests.end());
        if (first_disk_brought) {
            EXPECT_EQ(entry_disks, EveryDiskInOrder(static_cast<int>(entry_disks.size())));
            EXPECT_LE(entry_disks.size(), static_cast<std::size_t>(place.start_disk));
            // The first entries of the set, whole, and nothing else.
            EXPECT_GT(extracted, 0);
            EXPECT_LT(extracted, static_cast<std::int32_t>(files.size()));
            EXPECT_TRUE(e.failed.empty());
            ASSERT_EQ(got.size(), static_cast<std::size_t>(extracted));
            auto want = files.begin();
            for (const auto& [name, bytes] : got) {
                EXPECT_EQ(name, want->first);
                EXPECT_EQ(bytes, want->second) << name;
                ++want;
            }
        } else {
            EXPECT_EQ(entry_disks, std::vector<std::string>{"first"});
            EXPECT_EQ(extracted, 0);
            EXPECT_TRUE(got.empty());
        }
    }
}

// zip keeps each central record whole in one part, so a directory across .z01 and .zip is walked as well.
TEST(UnZipSpannedSet, ASplitSetOfZipIsReadAsDisks)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    struct Case
    {
        const char* what;
        Files files;
        bool directory_across;
    };
    const Case cases[] = {
        {"entries across the parts", CrossingFiles(), false},
        {"a directory across the parts", DirectoryFiles(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        archive_test::WriteFiles(dir / "src", c.files);
        // -n keeps the .arj entry stored, as ours does.
        std::vector<std::string> argv = {"zip", "-q", "-X", "-s", "64k", "-n", ".arj", dir / "split.zip"};
        for (const auto& [name, bytes] : c.files)
            argv.push_back(name);
        const auto made = testsupport::RunPeer(argv, dir / "src");
        ASSERT_EQ(made.exit_code, 0) << made.output;
        std::vector<Bytes> disks;
        for (int n = 1; fs::exists(SplitPart(dir, n)); ++n)
            disks.push_back(testsupport::ReadFileBytes(SplitPart(dir, n)));
        disks.push_back(testsupport::ReadFileBytes(dir / "split.zip"));
        ASSERT_GE(disks.size(), c.directory_across ? 2u : 3u);
        const DirectoryPlace place = PlaceOfDirectory(disks);
        ASSERT_EQ(place.start_disk != place.end_disk, c.directory_across);
        ASSERT_GT(place.offset, 0u);

        DiskDrive drive(dir / "drive", disks);
        drive.Insert(drive.Count());
        SpannedExtraction e(drive, dir / "out");
        ASSERT_EQ(e.zip.ArcType(), archive::TArcType::atZipMV);
        EXPECT_EQ(e.zip.Extract(), static_cast<std::int32_t>(c.files.size()));
        EXPECT_TRUE(e.errors.empty()) << e.errors.front();
        EXPECT_EQ(e.passed.size(), c.files.size());
        archive_test::ExpectSameFiles(archive_test::ReadTree(dir / "out"), c.files, "our extractor");
        EXPECT_EQ(e.requests, WalkThenEntries(place));
    }
}

// Disk 2 does not come: the entry that goes on there fails (OnEnd false, its bytes short), nothing after it is
// tried, and the run ends instead of asking for ever.
TEST(UnZipSpannedSet, ARefusedWrongOrMissingDiskEndsTheRunWithoutAHalfEntryDone)
{
    testsupport::TempDir dir;
    const Files files = CrossingFiles();
    const std::vector<Bytes> disks = WriteOurSet(dir.Str(), files, 60000);
    struct Case
    {
        const char* what;
        int bad_answers;    // times disk 2 is answered "here" while it is not
        int left_in_drive;  // what the drive holds after such an answer (0: nothing)
        bool handler;
        std::vector<std::int32_t> errors;
        std::vector<std::string> extended;
    };
    const Case cases[] = {
        {"cancelled", 0, 1, true, {}, {}},
        {"disk 1 again, then cancelled", 2, 1, true, {}, {}},
        // Without a disk the drive cannot be read, and the archive cannot be opened again after the cancel.
        {"an empty drive, then cancelled", 1, 0, true, {25236}, {""}},
        {"no handler", 0, 1, false, {25270}, {"OnGetZipNextDisk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = dir / ("out-" + std::to_string(&c - cases));
        DiskDrive drive(dir / "drive", disks);
        drive.Insert(drive.Count());
        SpannedExtraction e(drive, out);
        int bad = c.bad_answers;
        e.answer = [&](int, bool& cancel) {
            cancel = bad-- <= 0;
            if (!cancel)
                drive.Insert(c.left_in_drive);
        };
        if (!c.handler)
            e.zip.OnGetZipNextDisk = nullptr;
        (void)e.zip.Extract();
        EXPECT_EQ(e.errors, c.errors);
        EXPECT_EQ(e.extended_messages, c.extended);
        std::vector<std::string> want = {"first"};
        if (c.handler)
            want.insert(want.end(), static_cast<std::size_t>(c.bad_answers) + 1, "2");
        EXPECT_EQ(e.requests, want);
        EXPECT_TRUE(e.passed.empty());
        EXPECT_EQ(e.failed, std::vector<std::string>{"0000ab01.pkt"});
        const Files got = archive_test::ReadTree(out);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_LT(got.begin()->second.size(), files.at("0000ab01.pkt").size());
    }
}

// The first disk the user inserts holds neither the directory nor disk 1: the last disk is asked for first;
// refused, nothing is selected and nothing reported.
TEST(UnZipSpannedSet, AMiddleDiskFirstAsksForTheLastDisk)
{
    testsupport::TempDir dir;
    const Files files = CrossingFiles();
    const std::vector<Bytes> disks = WriteOurSet(dir.Str(), files, 60000);
    {
        DiskDrive drive(dir / "drive", disks);
        drive.Insert(2);
        SpannedExtraction e(drive, dir / "out");
        ASSERT_EQ(e.zip.ArcType(), archive::TArcType::atZipMV);
        EXPECT_EQ(e.zip.Extract(), 4);
        EXPECT_TRUE(e.errors.empty());
        std::vector<std::string> want = EveryDiskInOrder(drive.Count());
        want.insert(want.begin(), "last");
        EXPECT_EQ(e.requests, want);
        archive_test::ExpectSameFiles(archive_test::ReadTree(dir / "out"), files, "our extractor");
    }
    DiskDrive drive(dir / "drive2", disks);
    drive.Insert(2);
    SpannedExtraction refused(drive, dir / "refused");
    refused.zip.OnGetZipLastDisk = [&](TZipCommon*, bool& cancel) {
        refused.requests.push_back("last");
        (void)cancel;  // left true
    };
    EXPECT_EQ(refused.zip.Extract(), 0);
    EXPECT_TRUE(refused.errors.empty());
    EXPECT_EQ(refused.requests, std::vector<std::string>{"last"});
    EXPECT_TRUE(archive_test::ReadTree(dir / "refused").empty());
}

}  // namespace
