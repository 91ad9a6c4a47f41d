#include "platform/win/file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;
using A = pw::FileAccess;
using S = pw::FileShare;

pw::OpenMode Mode(A access, S share)
{
    return {.access = access, .share = share};
}

// The share rule: a second opener is admitted when its access is shared by the first and the first's access
// is shared by it.
TEST(FileShare, SecondOpenerTable)
{
    struct Case
    {
        A first_access;
        S first_share;
        A second_access;
        S second_share;
        bool admitted;
    };
    const Case cases[] = {
        {A::ReadWrite, S::Read, A::Read, S::ReadWrite, true},  // area files: held shared for reading, readers come in
        {A::ReadWrite, S::Read, A::Read, S::None, false},      // the start-up test: opening without sharing fails
        {A::ReadWrite, S::Read, A::ReadWrite, S::ReadWrite, false},  // no second writer
        {A::Read, S::None, A::Read, S::ReadWrite, false},            // held without sharing
        {A::Read, S::ReadWrite, A::Read, S::None, false},            // the newcomer would refuse the holder's reading
        {A::Read, S::ReadWrite, A::Write, S::Read, true},
        {A::Read, S::Read, A::Read, S::Read, true},
        {A::Write, S::Read, A::Read, S::Write, true},
        {A::Write, S::Read, A::Read, S::Read, false},  // the newcomer refuses the holder's writing
    };
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "00000000.hdr", "data");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.first_access) << "/" << static_cast<int>(c.first_share)
                                        << " then " << static_cast<int>(c.second_access) << "/"
                                        << static_cast<int>(c.second_share));
        pw::File first;
        ASSERT_EQ(first.Open(dir / "00000000.hdr", Mode(c.first_access, c.first_share)), pw::FileError::None);
        pw::File second;
        EXPECT_EQ(second.Open(dir / "00000000.HDR", Mode(c.second_access, c.second_share)),
                  c.admitted ? pw::FileError::None : pw::FileError::SharingViolation);
    }
    // Closing the holder releases the file.
    pw::File again;
    EXPECT_EQ(again.Open(dir / "00000000.hdr", Mode(A::ReadWrite, S::None)), pw::FileError::None);
}

// Every pair of openers against the rule itself, and a third opener beside an admitted pair: the marks are
// looked at in ranges, which must neither admit nor refuse more than the rule says.
TEST(FileShare, EveryPairFollowsTheRule)
{
    const A accesses[] = {A::Read, A::Write, A::ReadWrite};
    const S shares[] = {S::None, S::Read, S::Write, S::ReadWrite};
    const auto admits = [](S share, A access) {
        return (static_cast<unsigned>(access) & ~static_cast<unsigned>(share)) == 0;
    };
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "00000000.hdr", "data");
    for (const A a1 : accesses)
        for (const S s1 : shares)
            for (const A a2 : accesses)
                for (const S s2 : shares) {
                    SCOPED_TRACE(testing::Message() << static_cast<int>(a1) << "/" << static_cast<int>(s1) << " then "
                                                    << static_cast<int>(a2) << "/" << static_cast<int>(s2));
                    pw::File first;
                    ASSERT_EQ(first.Open(dir / "00000000.hdr", Mode(a1, s1)), pw::FileError::None);
                    pw::File second;
                    const bool pair = admits(s1, a2) && admits(s2, a1);
                    ASSERT_EQ(second.Open(dir / "00000000.hdr", Mode(a2, s2)),
                              pair ? pw::FileError::None : pw::FileError::SharingViolation);
                    // A reader that shares everything comes in beside whatever pair lets readers in.
                    pw::File third;
                    const bool reader = admits(s1, A::Read) && (!pair || admits(s2, A::Read));
                    EXPECT_EQ(third.Open(dir / "00000000.hdr", Mode(A::Read, S::ReadWrite)),
                              reader ? pw::FileError::None : pw::FileError::SharingViolation);
                }
}

TEST(FileShare, RefusedCreatorDoesNotEmptyTheFile)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "areas.wwd", "keep me");
    pw::File holder;
    ASSERT_EQ(holder.Open(dir / "areas.wwd", Mode(A::ReadWrite, S::None)), pw::FileError::None);
    pw::File other;
    EXPECT_EQ(other.Open(dir / "areas.wwd", {.access = A::Write, .disposition = pw::FileDisposition::CreateAlways}),
              pw::FileError::SharingViolation);
    EXPECT_EQ(testsupport::ReadFileText(dir / "areas.wwd"), "keep me");
}

// The rule holds between processes, as between the station and the base tool.
TEST(FileShare, HolderInAnotherProcess)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "00000001.mes", "text");
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(done[1]);
        pw::File held;
        const bool ok = held.Open(dir / "00000001.mes", Mode(A::ReadWrite, S::Read)) == pw::FileError::None;
        const char c = ok ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        char wait_byte;
        (void)!read(done[0], &wait_byte, 1);
        _exit(0);
    }
    close(ready[1]);
    close(done[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    pw::File reader;
    EXPECT_EQ(reader.Open(dir / "00000001.mes", Mode(A::Read, S::ReadWrite)), pw::FileError::None);
    reader.Close();
    pw::File exclusive;
    EXPECT_EQ(exclusive.Open(dir / "00000001.mes", Mode(A::Read, S::None)), pw::FileError::SharingViolation);
    close(done[1]);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    EXPECT_EQ(exclusive.Open(dir / "00000001.mes", Mode(A::Read, S::None)), pw::FileError::None);
}

TEST(File, ReadWriteAndPositionedIo)
{
    testsupport::TempDir dir;
    pw::File f;
    ASSERT_EQ(f.Open(dir / "x.bin", {.access = A::ReadWrite, .disposition = pw::FileDisposition::CreateAlways}),
              pw::FileError::None);
    ASSERT_EQ(f.Write("hello world"), pw::FileError::None);
    ASSERT_EQ(f.WriteAt(0, "J", 1), pw::FileError::None);
    EXPECT_EQ(f.Position(), 11);
    EXPECT_EQ(f.Size(), 11);
    char buf[16] = {};
    std::size_t got = 0;
    ASSERT_EQ(f.ReadAt(6, buf, sizeof buf, got), pw::FileError::None);
    EXPECT_EQ(std::string(buf, got), "world");
    ASSERT_EQ(f.Seek(0, pw::SeekFrom::Begin), pw::FileError::None);
    EXPECT_EQ(f.ReadExact(buf, 5), pw::FileError::None);
    EXPECT_EQ(std::string(buf, 5), "Jello");
    EXPECT_EQ(f.ReadExact(buf, 10), pw::FileError::Other);  // only 6 bytes left
    f.Close();

    EXPECT_EQ(f.Open(dir / "missing", {}), pw::FileError::NotFound);
    EXPECT_EQ(f.Open(dir / "nofolder/x", {}), pw::FileError::PathNotFound);
    EXPECT_EQ(f.Open(dir.Str(), {}), pw::FileError::IsDirectory);
}

// Emptying on open: a file that holds data is emptied, an empty or new one is left as it is.
TEST(File, CreateAlwaysEmptiesWhatIsThere)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "outbound.pkt", "an old packet");
    for (const char* name : {"outbound.pkt", "new.pkt"}) {
        SCOPED_TRACE(name);
        pw::File f;
        ASSERT_EQ(f.Open(dir / name, {.access = A::Write, .disposition = pw::FileDisposition::CreateAlways}),
                  pw::FileError::None);
        EXPECT_EQ(f.Size(), 0);
        ASSERT_EQ(f.Write("new"), pw::FileError::None);
        f.Close();
        EXPECT_EQ(testsupport::ReadFileText(dir / name), "new");
    }
}

TEST(File, AppendAndOwnerOnlyCreation)
{
    testsupport::TempDir dir;
    for (int i = 0; i < 2; ++i) {
        pw::File f;
        ASSERT_EQ(f.Open(dir / "log.txt", {.access = A::Write,
                                           .disposition = pw::FileDisposition::OpenAlways,
                                           .append = true,
                                           .owner_only = true}),
                  pw::FileError::None);
        ASSERT_EQ(f.Write("line\n"), pw::FileError::None);
    }
    EXPECT_EQ(testsupport::ReadFileText(dir / "log.txt"), "line\nline\n");
    EXPECT_EQ(std::filesystem::status(dir.Path() / "log.txt").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(File, GatheredWriteIsOneWriteOfAllItsPieces)
{
    // More pieces than one system call takes, empty ones among them, written behind what the file holds.
    std::vector<std::vector<std::uint8_t>> pieces;
    std::string want = "head";
    for (int i = 0; i < 200; ++i) {
        pieces.emplace_back(static_cast<std::size_t>(i % 7 == 0 ? 0 : 1 + (i * 37) % 5000),
                            static_cast<std::uint8_t>('a' + i % 26));
        want.append(pieces.back().begin(), pieces.back().end());
    }
    const std::vector<std::span<const std::uint8_t>> views(pieces.begin(), pieces.end());
    testsupport::TempDir dir;
    pw::File f;
    ASSERT_EQ(f.Open(dir / "g.bin", {.access = A::ReadWrite, .disposition = pw::FileDisposition::CreateAlways}),
              pw::FileError::None);
    ASSERT_EQ(f.Write("head"), pw::FileError::None);
    int writes = 0;
    pw::SetFileWriteHook([&](const std::string&) { return ++writes, 0; });
    ASSERT_EQ(f.WriteAtGathered(4, views), pw::FileError::None);
    EXPECT_EQ(writes, 1);
    pw::SetFileWriteHook([](const std::string&) { return ENOSPC; });
    EXPECT_EQ(f.WriteAtGathered(4, views), pw::FileError::DiskFull);
    pw::SetFileWriteHook(nullptr);
    f.Close();
    EXPECT_TRUE(testsupport::ReadFileText(dir / "g.bin") == want);
}

TEST(File, WriteHookInjectsAFullDisk)
{
    testsupport::TempDir dir;
    pw::SetFileWriteHook([](const std::string& path) { return path.find("full") != std::string::npos ? ENOSPC : 0; });
    pw::File f;
    ASSERT_EQ(f.Open(dir / "full.dat", {.access = A::Write, .disposition = pw::FileDisposition::CreateAlways}),
              pw::FileError::None);
    EXPECT_EQ(f.Write("x"), pw::FileError::DiskFull);
    pw::SetFileWriteHook(nullptr);
    EXPECT_EQ(f.Write("x"), pw::FileError::None);
}

}  // namespace
