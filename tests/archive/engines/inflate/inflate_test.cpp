// The deflate decoder against python3's zlib, and a table of broken streams.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/core/arc_error.h"
#include "archive/engines/inflate/zip_decoder.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

using namespace archive;
using namespace archivetest;

namespace {

struct MemoryOut : TArcStream
{
    std::vector<std::uint8_t> bytes;
    std::size_t Read(std::uint8_t*, std::size_t) override { return 0; }
    std::size_t Write(const std::uint8_t* b, std::size_t n) override
    {
        bytes.insert(bytes.end(), b, b + n);
        return n;
    }
    std::int64_t Position() const override { return static_cast<std::int64_t>(bytes.size()); }
};

struct Decoded
{
    std::vector<std::uint8_t> out;
    std::int32_t reported = 0;  // the first message reported
    std::int32_t raised = 0;
    bool truncated = false;
};

Decoded Decode(const std::vector<std::uint8_t>& packed, std::uint32_t unpacked, std::uint32_t method = 8)
{
    TUnBase u;
    MemoryOut out;
    Decoded d;
    u.m_source_kind = 4;
    u.m_memory_pos = packed.data();
    u.m_memory_end = packed.data() + packed.size();
    u.m_output_kind = 1;
    u.m_first_stream = &out;
    u.OnError = [&](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t code) {
        if (d.reported == 0)
            d.reported = code;
    };
    EntryDecodingRecord r;
    r.method = method;
    r.packed_size = static_cast<std::uint32_t>(packed.size());
    r.unpacked_size = unpacked;
    try {
        (void)DecompressZipEntry(u, kNoHandle, kNoHandle, r, "entry");
    } catch (const E_RAISE& e) {
        d.raised = e.ECode();
    }
    d.out = out.bytes;
    d.truncated = u.m_entry_truncated;
    return d;
}

// Bits in the order deflate sends them (least significant first).
class Bits
{
public:
    Bits& Put(unsigned v, unsigned n)
    {
        for (unsigned i = 0; i < n; ++i) {
            if (m_n % 8 == 0)
                m_b.push_back(0);
            if ((v >> i) & 1)
                m_b.back() = static_cast<std::uint8_t>(m_b.back() | (1u << (m_n % 8)));
            ++m_n;
        }
        return *this;
    }
    // A Huffman code goes out with its first bit first.
    Bits& Code(unsigned code, unsigned len)
    {
        for (unsigned i = len; i-- > 0;)
            Put((code >> i) & 1, 1);
        return *this;
    }
    std::vector<std::uint8_t> bytes() const { return m_b; }

private:
    std::vector<std::uint8_t> m_b;
    unsigned m_n = 0;
};

// Fixed literal/length code of a symbol.
Bits& Fixed(Bits& b, unsigned sym)
{
    if (sym < 144)
        return b.Code(0x30 + sym, 8);
    if (sym < 256)
        return b.Code(0x190 + sym - 144, 9);
    if (sym < 280)
        return b.Code(sym - 256, 7);
    return b.Code(0xC0 + sym - 280, 8);
}

}  // namespace

TEST(Inflate, DecodesWhatZlibWrites)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    testsupport::TempDir tmp;
    // Inputs and raw deflate streams at several levels and strategies, all written by python3's zlib.
    const std::string script = R"(
import zlib, random, sys, os
d = sys.argv[1]
random.seed(4)
words = ['Hello', 'All', 'nodelist', 'zone', 'echomail', 'point', 'boss', 'areafix', '\r\n', 'SEEN-BY: 5020/1']
inputs = {
  'text': ' '.join(random.choice(words) for _ in range(60000)).encode(),
  'random': bytes(random.getrandbits(8) for _ in range(70000)),
  'runs': b'a' * 100000 + b'b' * 3 + b'abc' * 5000,
  'empty': b'',
  'one': b'x',
}
n = 0
for name, data in inputs.items():
  for level in (0, 1, 6, 9):
    for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FIXED, zlib.Z_HUFFMAN_ONLY, zlib.Z_RLE):
      c = zlib.compressobj(level, zlib.DEFLATED, -15, 9, strategy)
      packed = c.compress(data) + c.flush()
      open(os.path.join(d, '%03d.in' % n), 'wb').write(data)
      open(os.path.join(d, '%03d.z' % n), 'wb').write(packed)
      n += 1
)";
    const auto r = testsupport::RunPeer({"python3", "-c", script, tmp.Str()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    int cases = 0;
    for (int n = 0;; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", n);
        const std::string base = tmp / name;
        if (!std::filesystem::exists(base + ".z"))
            break;
        SCOPED_TRACE(name);
        const auto plain = ReadAll(base + ".in");
        const auto d = Decode(ReadAll(base + ".z"), static_cast<std::uint32_t>(plain.size()));
        EXPECT_EQ(d.reported, 0);
        EXPECT_EQ(d.raised, 0);
        EXPECT_FALSE(d.truncated);
        EXPECT_TRUE(d.out == plain);
        ++cases;
    }
    EXPECT_EQ(cases, 80);
}

TEST(Inflate, BrokenStreams)
{
    struct Case
    {
        const char* label;
        std::vector<std::uint8_t> data;
        std::uint32_t size;
        std::int32_t raised;
        std::int32_t reported;
    };
    std::vector<Case> cases;
    // Stored block whose NLEN is not the complement of LEN.
    cases.push_back(
        {"stored len/nlen", Bits().Put(1, 1).Put(0, 2).Put(0, 5).Put(5, 16).Put(5, 16).bytes(), 5, 25111, 25111});
    // Block type 3 is reported, not raised.
    cases.push_back({"block type 3", Bits().Put(1, 1).Put(3, 2).Put(0, 13).bytes(), 5, 0, 25111});
    {
        Bits b;
        b.Put(1, 1).Put(1, 2);
        Fixed(b, 'a');
        Fixed(b, 286);  // an invalid length code
        b.Put(0, 16);
        cases.push_back({"fixed code 286", b.bytes(), 10, 25111, 25111});
    }
    // All code-length code lengths zero: no code-length code can be built.
    cases.push_back({"empty code-length code",
                     Bits().Put(1, 1).Put(2, 2).Put(0, 5).Put(0, 5).Put(0, 4).Put(0, 12).Put(0, 16).bytes(), 10, 25138,
                     25138});
    {
        // A match reaching in front of the entry's first byte.
        Bits b;
        b.Put(1, 1).Put(1, 2);
        Fixed(b, 'a');
        Fixed(b, 257);  // length 3
        b.Code(4, 5);   // distance code 4: distances 5 and 6
        b.Put(0, 1);
        Fixed(b, 256);
        cases.push_back({"distance too far", b.bytes(), 4, 25111, 25111});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto d = Decode(c.data, c.size);
        EXPECT_EQ(d.raised, c.raised);
        EXPECT_EQ(d.reported, c.reported);
    }
}

TEST(Inflate, BrokenCodesDeepInAStreamFailAsAtItsStart)
{
    // Behind 300 literals the decoder runs its fast loop; a bad code there must fail as it does at the start,
    // with what came before it written.
    constexpr unsigned kLiterals = 300;
    auto literals = [](Bits& b) {
        b.Put(0, 1).Put(1, 2);
        for (unsigned i = 0; i < kLiterals; ++i)
            Fixed(b, 'a' + i % 26);
    };
    struct Case
    {
        const char* label;
        std::vector<std::uint8_t> data;
        std::int32_t raised;
    };
    std::vector<Case> cases;
    {
        Bits b;
        literals(b);
        Fixed(b, 287);  // an invalid length code
        b.Put(0, 32);
        cases.push_back({"fixed code 287", b.bytes(), 25111});
    }
    {
        Bits b;
        literals(b);
        Fixed(b, 257);
        b.Code(30, 5);  // distance code 30 does not exist
        b.Put(0, 32);
        cases.push_back({"fixed distance code 30", b.bytes(), 25111});
    }
    {
        Bits b;
        literals(b);
        Fixed(b, 265);  // lengths 11 and 12
        b.Put(0, 1);
        b.Code(16, 5).Put(50, 7);  // distance 257 + 50, behind the entry's first byte
        b.Put(0, 32);
        cases.push_back({"distance too far", b.bytes(), 25111});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto d = Decode(c.data, 100000);
        EXPECT_EQ(d.raised, c.raised);
        ASSERT_EQ(d.out.size(), kLiterals);
        for (unsigned i = 0; i < kLiterals; ++i)
            ASSERT_EQ(d.out[i], 'a' + i % 26);
    }
}

TEST(Inflate, SingleDistanceCodeOfLengthOneDecodes)
{
    // A dynamic block: literal/length codes for 'a' (length 1), 256 and 257 (length 2), one distance code.
    Bits b;
    b.Put(1, 1).Put(2, 2);
    b.Put(1, 5);   // HLIT 258
    b.Put(0, 5);   // HDIST 1
    b.Put(14, 4);  // HCLEN 18 code lengths
    // Code-length code: lengths 0, 1 and 2 are used (the order is 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1).
    const unsigned cl_len[18] = {0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2};
    for (unsigned v : cl_len)
        b.Put(v, 3);
    // Canonical code-length code (lengths 2 for 0, 1, 2, 18): 0=00 1=01 2=10 18=11.
    auto zeros = [&](unsigned n) { b.Code(3, 2).Put(n - 11, 7); };
    b.Code(0, 2);  // 0: length 0 ... for the bytes in front of 'a'
    for (int i = 1; i < 'a'; ++i)
        b.Code(0, 2);
    b.Code(1, 2);  // 'a': length 1
    zeros(138);    // 98..235
    for (int i = 236; i < 256; ++i)
        b.Code(0, 2);
    b.Code(2, 2);  // 256: length 2
    b.Code(2, 2);  // 257: length 2
    b.Code(1, 2);  // the one distance code: length 1
    // Literal/length codes: 'a'=0, 256=10, 257=11; distance code 0 = 0.
    b.Code(0, 1);             // 'a'
    b.Code(3, 2).Code(0, 1);  // length 3, distance 1
    b.Code(2, 2);             // end of block
    const auto d = Decode(b.bytes(), 4);
    EXPECT_EQ(d.raised, 0);
    EXPECT_EQ(d.reported, 0);
    EXPECT_EQ(std::string(d.out.begin(), d.out.end()), "aaaa");
}

TEST(Inflate, TruncatedDataEndsTheEntryWithoutPadding)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    testsupport::TempDir tmp;
    const std::string text = MailLikeText(600000);
    testsupport::WriteFileText(tmp / "in", text);
    ASSERT_EQ(testsupport::RunPeer({"python3", "-c",
                                    "import zlib,sys;c=zlib.compressobj(6,8,-15);d=open(sys.argv[1],'rb').read();"
                                    "open(sys.argv[2],'wb').write(c.compress(d)+c.flush())",
                                    tmp / "in", tmp / "z"})
                  .exit_code,
              0);
    auto packed = ReadAll(tmp / "z");
    ASSERT_GT(packed.size(), 33000u);
    // Cuts around the end of the first 32 KB read meet the decoder where it changes from fast to careful.
    for (std::size_t cut : {packed.size() / 4, std::size_t{32767}, std::size_t{32768}, std::size_t{32769},
                            std::size_t{32780}, packed.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::vector<std::uint8_t> part(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto d = Decode(part, static_cast<std::uint32_t>(text.size()));
        EXPECT_TRUE(d.truncated);
        EXPECT_EQ(d.reported, 25236);
        // At most what the data held, never padded up to the size.
        EXPECT_LE(d.out.size(), text.size());
        EXPECT_TRUE(std::equal(d.out.begin(), d.out.end(), text.begin()));
    }
}

TEST(Inflate, OutputBeyondTheEntrySizeIsNotWritten)
{
    Bits b;
    b.Put(1, 1).Put(1, 2);
    for (int i = 0; i < 10; ++i)
        Fixed(b, 'z');
    Fixed(b, 256);
    const auto d = Decode(b.bytes(), 4);
    EXPECT_EQ(d.out.size(), 4u);
    EXPECT_TRUE(d.truncated);
    EXPECT_EQ(d.reported, 25173);
}

TEST(ZipDecoder, UnsupportedMethodWritesNothing)
{
    const auto d = Decode({1, 2, 3}, 3, 7);
    EXPECT_EQ(d.reported, 25326);
    EXPECT_TRUE(d.out.empty());
}

TEST(ZipDecoder, StoredEntryLongerThanItsDataIsRefused)
{
    const auto d = Decode({1, 2, 3}, 300, 0);
    EXPECT_EQ(d.reported, 25248);
    EXPECT_TRUE(d.truncated);
    EXPECT_TRUE(d.out.empty());
    const auto ok = Decode({1, 2, 3}, 3, 0);
    EXPECT_EQ(ok.out, (std::vector<std::uint8_t>{1, 2, 3}));
}
