// The deflate encoder against independent decoders: python's zlib, gzip, and the tests' own tracer, which
// also shows which block kinds the encoder chose and how far back its matches reach.

#include "archive/engines/deflate/deflate_block.h"
#include "archive/engines/deflate/deflate_channel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "deflate_trace.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using archive_test::BlockKind;

// Source and archive in memory; reads are cut to max_read bytes to exercise refilling.
class MemoryChannel : public archive::DeflateChannel
{
public:
    explicit MemoryChannel(const Bytes& source, std::size_t max_read = 1 << 20) : m_source(source), m_max_read(max_read)
    {
    }

    std::size_t ReadSource(std::uint8_t* buffer, std::size_t count) override
    {
        ++reads;
        const std::size_t n = std::min({count, m_max_read, m_source.size() - m_pos});
        std::memcpy(buffer, m_source.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    void WriteArchive(const std::uint8_t* buffer, std::size_t count) override
    {
        if (fail_writes)
            throw std::runtime_error("disk full");
        largest_write = std::max(largest_write, count);
        out.insert(out.end(), buffer, buffer + count);
    }
    void ReportProgress(std::int64_t done, std::int64_t total) override
    {
        last_done = done;
        last_total = total;
        if (cancel_after_bytes >= 0 && done >= cancel_after_bytes)
            cancel = true;
    }

    Bytes out;
    int reads = 0;
    std::size_t largest_write = 0;
    bool fail_writes = false;
    bool cancel = false;
    std::int64_t cancel_after_bytes = -1;
    std::int64_t last_done = 0;
    std::int64_t last_total = 0;

private:
    const Bytes& m_source;
    std::size_t m_max_read;
    std::size_t m_pos = 0;
};

struct Packed
{
    archive::DeflateOutcome outcome;
    archive::DeflateJob job;
    Bytes out;
    std::uint16_t method = 8;
    std::uint16_t attributes = archive::kFileTypeUnknown;
};

Packed Pack(const Bytes& data, int level, std::size_t max_read = 1 << 20)
{
    MemoryChannel channel(data, max_read);
    Packed p;
    p.job.level = level;
    p.job.bytes_to_read = static_cast<std::int64_t>(data.size());
    p.job.method = &p.method;
    p.job.internal_attributes = &p.attributes;
    p.job.cancel = &channel.cancel;
    p.outcome = archive::DeflateFile(channel, p.job);
    p.out = channel.out;
    return p;
}

Bytes RandomBytes(std::size_t n, unsigned seed, unsigned low = 0, unsigned high = 255)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<unsigned> dist(low, high);
    Bytes b(n);
    for (auto& c : b)
        c = static_cast<std::uint8_t>(dist(rng));
    return b;
}

Bytes MailText(std::size_t n, unsigned seed)
{
    const std::string text = archivetest::MailLikeText(n, seed);
    return Bytes(text.begin(), text.end());
}

// A block of 4 KB of random bytes repeated at a period just inside (or outside) the longest distance.
Bytes RepeatAtDistance(std::size_t period, std::size_t total, unsigned seed)
{
    const Bytes unit = RandomBytes(period, seed);
    Bytes b;
    while (b.size() < total)
        b.insert(b.end(), unit.begin(), unit.end());
    b.resize(total);
    return b;
}

// Decodes every stream with python's zlib as raw deflate and compares with the original; returns the
// names python found wrong (also a stream with bytes after its end counts as wrong).
std::string CheckWithZlib(const std::vector<std::pair<std::string, std::pair<Bytes, Bytes>>>& cases)
{
    testsupport::TempDir dir;
    std::string list;
    for (const auto& [name, pair] : cases) {
        testsupport::WriteFileBytes(dir / (name + ".raw"), pair.first);
        testsupport::WriteFileBytes(dir / (name + ".orig"), pair.second);
        list += name + "\n";
    }
    testsupport::WriteFileText(dir / "list", list);
    const std::string script = "import sys, zlib\n"
                               "bad = []\n"
                               "for name in open('list').read().split():\n"
                               "    d = zlib.decompressobj(-15)\n"
                               "    try:\n"
                               "        got = d.decompress(open(name + '.raw', 'rb').read()) + d.flush()\n"
                               "        if not d.eof or d.unused_data or got != open(name + '.orig', 'rb').read():\n"
                               "            bad.append(name)\n"
                               "    except zlib.error as e:\n"
                               "        bad.append(name + ':' + str(e))\n"
                               "print('BAD ' + ' '.join(bad) if bad else 'OK')\n";
    const auto r = testsupport::RunPeer({"python3", "-c", script}, dir.Str());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return r.output;
}

TEST(DeflateEngine, EveryLevelDecodesToTheInputWithZlibAndTheTracer)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    struct Input
    {
        const char* name;
        Bytes data;
    };
    const std::vector<Input> inputs = {
        {"one", {'a'}},
        {"two", {'a', 'b'}},
        {"three", {'a', 'a', 'a'}},
        {"text", MailText(300000, 1)},
        {"random", RandomBytes(150000, 2)},
        {"zeros", Bytes(1 << 20, 0)},
        {"mixed",
         [] {
             Bytes b = MailText(70000, 3);
             const Bytes r = RandomBytes(40000, 4);
             b.insert(b.end(), r.begin(), r.end());
             const Bytes t = MailText(90000, 5);
             b.insert(b.end(), t.begin(), t.end());
             return b;
         }()},
        {"near_max_distance", RepeatAtDistance(32500, 200000, 6)},  // matches just inside the limit
        {"past_max_distance", RepeatAtDistance(32600, 200000, 7)},  // matches must not be found
        {"short_period", RepeatAtDistance(3, 100000, 8)},
    };
    std::vector<std::pair<std::string, std::pair<Bytes, Bytes>>> cases;
    for (int level = 1; level <= 9; ++level) {
        for (const auto& in : inputs) {
            const std::string name = std::string(in.name) + "_" + std::to_string(level);
            SCOPED_TRACE(name);
            const Packed p = Pack(in.data, level);
            ASSERT_EQ(p.outcome.result, archive::DeflateResult::Done);
            EXPECT_EQ(p.job.compressed_size, p.out.size());
            EXPECT_EQ(p.job.bytes_to_read, 0);
            if (p.method == 0) {
                // Written as it is: only an incompressible single block may end so.
                EXPECT_EQ(p.out, in.data);
                continue;
            }
            const auto trace = archive_test::TraceDeflate(p.out);
            ASSERT_TRUE(trace.ok) << trace.error;
            EXPECT_EQ(trace.consumed, p.out.size());
            EXPECT_TRUE(trace.data == in.data);
            EXPECT_LE(trace.max_distance, 32506u);
            EXPECT_EQ(p.outcome.compressed_length, p.out.size());
            cases.push_back({name, {p.out, in.data}});
        }
    }
    EXPECT_EQ(CheckWithZlib(cases), "OK\n");
}

TEST(DeflateEngine, MatchesReachBackNoFartherThanTheLimit)
{
    // Period 32,500 lies inside the longest distance: the repeat is found and the data shrinks a lot.
    const Bytes near = RepeatAtDistance(32500, 200000, 6);
    const auto inside = archive_test::TraceDeflate(Pack(near, 9).out);
    ASSERT_TRUE(inside.ok);
    EXPECT_GE(inside.max_distance, 32400u);
    EXPECT_LE(inside.max_distance, 32506u);
    // Period 32,600 does not: no match can use the repeat, so random data stays stored.
    const Packed far = Pack(RepeatAtDistance(32600, 200000, 7), 9);
    const auto outside = archive_test::TraceDeflate(far.out);
    ASSERT_TRUE(outside.ok);
    EXPECT_LE(outside.max_distance, 32506u);
    EXPECT_GT(far.out.size(), 200000u);
}

TEST(DeflateEngine, EmptySourceWritesNothing)
{
    const Packed p = Pack({}, 7);
    EXPECT_EQ(p.outcome.result, archive::DeflateResult::Done);
    EXPECT_EQ(p.outcome.compressed_length, 0u);
    EXPECT_TRUE(p.out.empty());
    EXPECT_EQ(p.job.compressed_size, 0u);
    EXPECT_EQ(p.method, 8);
}

TEST(DeflateEngine, BlockKindsFollowTheCheapestCoding)
{
    struct Case
    {
        const char* name;
        Bytes data;
        int level;
        bool stored_entry;              // the whole entry written as it is, method 0
        std::vector<BlockKind> blocks;  // otherwise the blocks of the stream
    };
    const std::vector<Case> cases = {
        // One incompressible block where dynamic codes beat fixed ones: the entry turns stored.
        {"random_one_block", RandomBytes(20000, 11), 7, true, {}},
        // Bytes 144-255 cost 9 bits with fixed codes; 20 of them are best fixed, and stored beats that.
        {"high_bytes_short", RandomBytes(20, 12, 144, 255), 7, false, {BlockKind::Stored}},
        // A short repetitive text: fixed codes beat sending trees.
        {"short_text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'h', 'e', 'l', 'l', 'o', ' ', 'h', 'e', 'l', 'l', 'o'},
         6,
         false,
         {BlockKind::Fixed}},
        // Long text: dynamic codes.
        {"text", MailText(20000, 13), 6, false, {BlockKind::Dynamic}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Packed p = Pack(c.data, c.level);
        ASSERT_EQ(p.outcome.result, archive::DeflateResult::Done);
        if (c.stored_entry) {
            EXPECT_EQ(p.method, 0);
            EXPECT_EQ(p.out, c.data);
            EXPECT_EQ(p.outcome.compressed_length, c.data.size());
            continue;
        }
        EXPECT_EQ(p.method, 8);
        const auto trace = archive_test::TraceDeflate(p.out);
        ASSERT_TRUE(trace.ok) << trace.error;
        EXPECT_TRUE(trace.data == c.data);
        EXPECT_EQ(trace.blocks, c.blocks);
    }
}

TEST(DeflateEngine, LargeRandomDataBecomesStoredBlocksInsideTheStream)
{
    const Bytes data = RandomBytes(300000, 21);
    const Packed p = Pack(data, 9);
    EXPECT_EQ(p.method, 8);
    const auto trace = archive_test::TraceDeflate(p.out);
    ASSERT_TRUE(trace.ok) << trace.error;
    EXPECT_TRUE(trace.data == data);
    ASSERT_GT(trace.blocks.size(), 1u);
    for (BlockKind k : trace.blocks)
        EXPECT_EQ(k, BlockKind::Stored);
    EXPECT_LE(p.out.size(), data.size() + 5 * trace.blocks.size());
}

TEST(DeflateEngine, ShortReadsGiveTheSameStream)
{
    const Bytes data = MailText(200000, 31);
    for (int level : {1, 5, 9}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Pack(data, level, 1000).out, Pack(data, level).out);
    }
}

TEST(DeflateEngine, ReadsNoMoreThanTheFileSizeAndStopsWhereTheSourceEnds)
{
    const Bytes data = MailText(100000, 41);
    {
        // The source holds more than the recorded size: only the size is read.
        MemoryChannel channel(data);
        archive::DeflateJob job;
        job.bytes_to_read = 60000;
        ASSERT_EQ(archive::DeflateFile(channel, job).result, archive::DeflateResult::Done);
        const auto trace = archive_test::TraceDeflate(channel.out);
        ASSERT_TRUE(trace.ok);
        EXPECT_TRUE(trace.data == Bytes(data.begin(), data.begin() + 60000));
        EXPECT_EQ(job.bytes_to_read, 0);
        EXPECT_EQ(channel.last_done, 60000);
        EXPECT_EQ(channel.last_total, 60000);
    }
    {
        // The source is shorter than the size: the stream ends with it, the shortfall stays in the job.
        MemoryChannel channel(data);
        archive::DeflateJob job;
        job.bytes_to_read = 150000;
        ASSERT_EQ(archive::DeflateFile(channel, job).result, archive::DeflateResult::Done);
        const auto trace = archive_test::TraceDeflate(channel.out);
        ASSERT_TRUE(trace.ok);
        EXPECT_TRUE(trace.data == data);
        EXPECT_EQ(job.bytes_to_read, 50000);
    }
}

TEST(DeflateEngine, CodedOutputGoesOutInWritesOfAtMostOneKilobyte)
{
    const Bytes text = MailText(200000, 51);
    MemoryChannel text_channel(text);
    archive::DeflateJob job;
    job.bytes_to_read = static_cast<std::int64_t>(text.size());
    ASSERT_EQ(archive::DeflateFile(text_channel, job).result, archive::DeflateResult::Done);
    EXPECT_LE(text_channel.largest_write, 1024u);
}

TEST(DeflateEngine, ClassifiesTextAndBinaryOnlyWhenTheTypeIsUnknown)
{
    EXPECT_EQ(Pack(MailText(5000, 61), 7).attributes, archive::kFileTypeText);
    EXPECT_EQ(Pack(RandomBytes(5000, 62), 7).attributes, archive::kFileTypeBinary);

    // A value already set is left alone.
    const Bytes text = MailText(5000, 63);
    MemoryChannel channel(text);
    std::uint16_t attributes = 0;
    archive::DeflateJob job;
    job.bytes_to_read = static_cast<std::int64_t>(text.size());
    job.internal_attributes = &attributes;
    ASSERT_EQ(archive::DeflateFile(channel, job).result, archive::DeflateResult::Done);
    EXPECT_EQ(attributes, 0);
}

TEST(DeflateEngine, CancelStopsEarlyWithASoundStreamOfAPrefix)
{
    const Bytes data = MailText(2000000, 71);
    for (int level : {2, 8}) {
        SCOPED_TRACE(level);
        MemoryChannel channel(data, 4096);
        channel.cancel_after_bytes = 300000;
        archive::DeflateJob job;
        job.level = level;
        job.bytes_to_read = static_cast<std::int64_t>(data.size());
        job.cancel = &channel.cancel;
        const auto outcome = archive::DeflateFile(channel, job);
        EXPECT_EQ(outcome.result, archive::DeflateResult::Cancelled);
        EXPECT_GT(job.bytes_to_read, 0);
        const auto trace = archive_test::TraceDeflate(channel.out);
        ASSERT_TRUE(trace.ok) << trace.error;
        ASSERT_LT(trace.data.size(), data.size());
        EXPECT_TRUE(std::equal(trace.data.begin(), trace.data.end(), data.begin()));
    }
}

TEST(DeflateEngine, AFailedWriteLeavesTheEngine)
{
    const Bytes data = MailText(50000, 81);
    MemoryChannel channel(data);
    channel.fail_writes = true;
    archive::DeflateJob job;
    job.bytes_to_read = static_cast<std::int64_t>(data.size());
    EXPECT_THROW((void)archive::DeflateFile(channel, job), std::runtime_error);
}

TEST(DeflateEngine, ACodeLengthWithoutABitLengthCodeIsAFault)
{
    using namespace archive::deflate;
    Bytes sink_source;
    MemoryChannel channel(sink_source);
    std::uint32_t written = 0;
    BitWriter out(channel, written);
    TreeNode tree[4] = {};
    tree[0].len = 1;
    tree[1].len = 2;
    tree[2].len = 2;
    TreeNode bl_tree[kBLCodes] = {};
    bl_tree[1].len = 1;
    bl_tree[2].len = 1;
    EXPECT_TRUE(SendCodeLengths(out, tree, 2, bl_tree));
    bl_tree[2].len = 0;  // length 2 has no bit-length code
    EXPECT_FALSE(SendCodeLengths(out, tree, 2, bl_tree));
    bl_tree[2].len = 16;
    EXPECT_FALSE(SendCodeLengths(out, tree, 2, bl_tree));
}

// gzip as a second decoder: the stream wrapped in a gzip member with a CRC-32 computed here.
std::uint32_t Crc32(const Bytes& b)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t c : b) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

TEST(DeflateEngine, GzipAcceptsTheStreamAsAMember)
{
    ASSERT_TRUE(testsupport::RequirePeer("gzip"));
    testsupport::TempDir dir;
    const Bytes data = MailText(400000, 91);
    for (int level : {1, 6, 9}) {
        SCOPED_TRACE(level);
        Bytes gz = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3};
        const Packed p = Pack(data, level);
        gz.insert(gz.end(), p.out.begin(), p.out.end());
        const std::uint32_t crc = Crc32(data);
        const std::uint32_t size = static_cast<std::uint32_t>(data.size());
        for (int i = 0; i < 4; ++i)
            gz.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        for (int i = 0; i < 4; ++i)
            gz.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
        const std::string name = "level" + std::to_string(level);
        testsupport::WriteFileBytes(dir / (name + ".gz"), gz);
        const auto r = testsupport::RunPeer({"gzip", "-d", name + ".gz"}, dir.Str());
        ASSERT_EQ(r.exit_code, 0) << r.output;
        EXPECT_TRUE(testsupport::ReadFileBytes(dir / name) == data);
    }
}

}  // namespace
