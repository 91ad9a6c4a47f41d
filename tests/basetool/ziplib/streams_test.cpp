// The library's streams: the virtual-memory stream with its page budget and swap file, the sliding window
// over a target, and the bounded bit bucket.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/vm_stream.h"
#include "basetool/ziplib/window_streams.h"
#include "tests/support/temp_dir.h"

using namespace basetool::ziplib;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Random(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> b(n);
    for (auto& c : b)
        c = static_cast<std::uint8_t>(rng());
    return b;
}

}  // namespace

TEST(VirtualMemoryStream, MoreThanTheBudgetGoesToASwapFileAndReadsBack)
{
    testsupport::TempDir dir;
    const auto data = Random(200000, 1);
    std::string swap;
    {
        TQbVirtualMemoryStream vm;
        vm.SwapFileDir = dir.Str();
        EXPECT_EQ(vm.MaxMemToUse(), 102400u);
        // Written in uneven pieces, so that writes cross page boundaries.
        for (std::size_t at = 0; at < data.size(); at += 3001)
            vm.WriteBuffer(data.data() + at, std::min<std::size_t>(3001, data.size() - at));
        EXPECT_EQ(vm.Size(), 200000);
        EXPECT_EQ(vm.PagesInMemory(), 25u);
        swap = vm.SwapFileName();
        ASSERT_FALSE(swap.empty());
        EXPECT_EQ(fs::path(swap).parent_path(), dir.Path());
        EXPECT_EQ(fs::path(swap).filename().string().substr(0, 3), "VMS");
        EXPECT_TRUE(fs::exists(swap));

        vm.SetPosition(0);
        std::vector<std::uint8_t> back(data.size());
        vm.ReadBuffer(back.data(), back.size());
        EXPECT_EQ(back, data);
        // A read in the middle, across pages that were swapped out.
        vm.SetPosition(123457);
        std::vector<std::uint8_t> middle(10000);
        vm.ReadBuffer(middle.data(), middle.size());
        EXPECT_TRUE(std::equal(middle.begin(), middle.end(), data.begin() + 123457));
        // At and beyond the end nothing comes.
        vm.SetPosition(200000);
        EXPECT_EQ(vm.Read(middle.data(), 10), 0u);
        vm.SetPosition(300000);
        EXPECT_EQ(vm.Read(middle.data(), 10), 0u);
    }
    EXPECT_FALSE(fs::exists(swap)) << "the swap file outlived its stream";
}

TEST(VirtualMemoryStream, BudgetSeekOriginsAndSetSize)
{
    TQbVirtualMemoryStream vm;
    vm.SetMaxMemToUse(1);
    EXPECT_EQ(vm.MaxMemToUse(), 4096u);
    vm.SetMaxMemToUse(5000000);
    EXPECT_EQ(vm.MaxMemToUse(), 1048576u);
    vm.SetMaxMemToUse(102400);

    try {
        (void)vm.Seek(0, 3);
        FAIL() << "origin 3 was taken";
    } catch (const EQbVMSInvalidOrigin& e) {
        EXPECT_STREQ(e.what(), "VMS: invalid origin 3, should be 0, 1, 2");
    }
    const auto data = Random(50000, 2);
    vm.WriteBuffer(data.data(), data.size());
    EXPECT_EQ(vm.Seek(-10, soFromEnd), 49990);
    EXPECT_EQ(vm.Seek(5, soFromCurrent), 49995);

    vm.SetSize(0);
    EXPECT_EQ(vm.Size(), 0);
    EXPECT_EQ(vm.Position(), 0);
    EXPECT_EQ(vm.PagesInMemory(), 0u);
    // Later writes start from zero-filled pages: a gap after a seek beyond the end reads as zeros.
    vm.SetPosition(9000);
    vm.WriteBuffer("x", 1);
    vm.SetPosition(0);
    std::vector<std::uint8_t> back(9001);
    vm.ReadBuffer(back.data(), back.size());
    EXPECT_EQ(std::count(back.begin(), back.end() - 1, 0), 9000);
    EXPECT_EQ(back.back(), 'x');
}

TEST(SlidingWindowStream, WritesOlderChunksThroughAndTheRestWhenClosed)
{
    TMemoryStream target;
    const auto data = Random(30000, 3);
    {
        TqbSlidingWindowStream window(target);
        window.WriteBuffer(data.data(), 5000);
        // Fewer than 8,192 bytes reach the target only at the end.
        EXPECT_EQ(target.Size(), 0);
        window.WriteBuffer(data.data() + 5000, 25000);
        // Three chunks have filled; each slid the window, and the chunks leaving it were still the empty ones.
        EXPECT_EQ(window.BufferStart(), -32768 + 3 * 8192);
        EXPECT_EQ(target.Size(), 0);
        // A back-reference reads what was written.
        window.SetPosition(1000);
        std::vector<std::uint8_t> back(100);
        window.ReadBuffer(back.data(), back.size());
        EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin() + 1000));
        try {
            window.WriteBuffer(data.data(), 1);
            FAIL() << "a write away from the end was taken";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "TqbSlidingWindowStream.Write: Not at end of stream");
        }
        window.SetPosition(30000);
    }
    EXPECT_EQ(target.Bytes(), data);

    // Once 40 KB are past, the oldest bytes have gone to the target and the window no longer reaches them.
    TMemoryStream target2;
    TqbSlidingWindowStream window(target2);
    const auto more = Random(60000, 4);
    for (std::size_t at = 0; at < more.size(); at += 20000)
        window.WriteBuffer(more.data() + at, 20000);
    EXPECT_EQ(target2.Size(), 3 * 8192);  // seven slides, of which the first four held no bytes yet
    try {
        (void)window.Seek(window.BufferStart() - 1, soFromBeginning);
        FAIL() << "a seek in front of the window was taken";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "TqbSlidingWindowStream.Seek: invalid new position");
    }
    EXPECT_THROW((void)window.Seek(0, 7), Exception);
    window.Close();
    EXPECT_EQ(target2.Bytes(), more);
}

TEST(BitBucketStream, KeepsTheLatestBytesOfAnyAmountWritten)
{
    struct Size
    {
        std::int32_t asked;
        std::int32_t held;
    };
    for (const Size s : {Size{0, 33792}, Size{4096, 5120}, Size{8192, 9216}, Size{32768, 33792}, Size{5000, 33792}})
        EXPECT_EQ(TQbBitBucketStream(s.asked).BufferSize(), s.held) << s.asked;

    TQbBitBucketStream bucket(0);
    const auto data = Random(100000, 5);
    EXPECT_THROW(bucket.Write(data.data(), 40000), EQbBBSWriteTooManyBytes);
    for (std::size_t at = 0; at < data.size(); at += 33792)
        bucket.WriteBuffer(data.data() + at, std::min<std::size_t>(33792, data.size() - at));
    EXPECT_EQ(bucket.Size(), 100000);
    // The last buffer's worth can be read back; farther back it is gone.
    bucket.SetPosition(100000 - 33792);
    std::vector<std::uint8_t> back(33792);
    bucket.ReadBuffer(back.data(), back.size());
    EXPECT_TRUE(std::equal(back.begin(), back.end(), data.end() - 33792));
    EXPECT_THROW((void)bucket.Seek(100000 - 33793, soFromBeginning), EQbBBSSeekOutsideBuffer);
    EXPECT_EQ(bucket.Seek(0, soFromEnd), 100000);
    EXPECT_THROW((void)bucket.Seek(0, 3), EQbBBSInvalidOrigin);
    bucket.SetPosition(99990);
    EXPECT_THROW(bucket.Read(back.data(), 11), EQbBBSReadTooManyBytes);
    EXPECT_EQ(bucket.Read(back.data(), 10), 10u);
}
