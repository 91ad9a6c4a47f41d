// One entry's coding: the traditional cipher with its header and retries, the compressor with store, deflate
// and the best-method fallback, and the decompressor with its methods, its limits and its failures.
#include <gtest/gtest.h>

#include <random>

#include "archive/engines/crc/crc_tables.h"
#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/streams.h"
#include "basetool/ziplib/unzip_helper.h"
#include "basetool/ziplib/zdecoder.h"
#include "basetool/ziplib/zip_helper.h"
#include "tests/archive/compress/zip_peers.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

using namespace basetool::ziplib;
using archive_test::Bytes;

namespace {

std::uint32_t Crc(const Bytes& b)
{
    std::uint32_t c = 0xFFFFFFFFu;
    archive::Crc32Update(b.data(), b.size(), c);
    return ~c;
}

TMemoryStream StreamOf(const Bytes& b)
{
    TMemoryStream s;
    s.WriteBuffer(b.data(), b.size());
    s.SetPosition(0);
    return s;
}

struct Packed
{
    Bytes bytes;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    bool text = false;
};

Packed Pack(const Bytes& plain, std::uint16_t method, TQbZipDeflationOption level = TQbZipDeflationOption::doNormal)
{
    TMemoryStream source = StreamOf(plain);
    TMemoryStream out;
    TQbZipHelper helper(source, nullptr, out);
    helper.Method = method;
    helper.LevelOption = level;
    helper.Compress();
    return {out.Bytes(), helper.MethodUsed(), helper.Crc32(), helper.IsText()};
}

// Raw inflate by python's zlib of every stream given, in one run.
std::vector<Bytes> ZlibInflate(const std::vector<Bytes>& streams)
{
    testsupport::TempDir dir;
    std::vector<std::string> argv = {"python3", "-c",
                                     "import sys, zlib\n"
                                     "for p in sys.argv[1:]:\n"
                                     "    d = zlib.decompressobj(-15)\n"
                                     "    out = d.decompress(open(p, 'rb').read()) + d.flush()\n"
                                     "    assert d.eof, p\n"
                                     "    open(p + '.out', 'wb').write(out)\n"};
    for (std::size_t i = 0; i < streams.size(); ++i) {
        argv.push_back(dir / std::to_string(i));
        testsupport::WriteFileBytes(argv.back(), streams[i]);
    }
    const auto r = testsupport::RunPeer(argv);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    std::vector<Bytes> out;
    for (std::size_t i = 0; i < streams.size(); ++i)
        out.push_back(r.exit_code == 0 ? testsupport::ReadFileBytes(dir / (std::to_string(i) + ".out")) : Bytes{});
    return out;
}

struct Unpacked
{
    Bytes bytes;
    std::uint32_t crc = 0;
};

Unpacked Unpack(const Bytes& packed, std::uint16_t method, std::int64_t size, std::uint16_t flags = 0)
{
    TMemoryStream in = StreamOf(packed);
    TMemoryStream out;
    TQbUnzipHelper helper(in, nullptr, out);
    helper.Method = method;
    helper.UncompressedSize = size;
    helper.DictionarySize = (flags & 2) ? 8192 : 4096;
    helper.TreeCount = (flags & 4) ? 3 : 2;
    const std::uint32_t crc = helper.Execute();
    return {out.Bytes(), crc};
}

}  // namespace

TEST(ZDecoder, AHeaderChecksWithItsPasswordAndEncryptsTheDataAfterIt)
{
    const Bytes plain = archive_test::MailText(1000, 7);
    const std::uint32_t crc = Crc(plain);
    TMemoryStream out;
    TQbZDecoder encoder("pw", true, crc, out);
    encoder.WriteHeader();
    Bytes data = plain;
    encoder.EncodeBuffer(data.data(), data.size());
    out.WriteBuffer(data.data(), data.size());
    EXPECT_EQ(out.Size(), 1012);

    out.SetPosition(0);
    TQbZDecoder decoder("pw", true, crc, out);
    decoder.CheckHeader();
    Bytes back(plain.size());
    out.ReadBuffer(back.data(), back.size());
    decoder.DecodeBuffer(back.data(), back.size());
    EXPECT_EQ(back, plain);

    // Writing the header again at the same place gives new random bytes that check with the same password.
    const Bytes first(out.Bytes().begin(), out.Bytes().begin() + 12);
    out.SetPosition(0);
    TQbZDecoder again("pw", true, crc, out);
    again.WriteHeader();
    EXPECT_NE(Bytes(out.Bytes().begin(), out.Bytes().begin() + 12), first);
    out.SetPosition(0);
    TQbZDecoder check("pw", true, crc, out);
    EXPECT_NO_THROW(check.CheckHeader());
}

TEST(ZDecoder, AWrongPasswordIsAskedAgainUpToTheRetriesAndThenRefused)
{
    const std::uint32_t crc = 0x12345678;
    // One check byte lets about one wrong password in 256 through: the header is made until "bad" fails.
    TMemoryStream out;
    for (;;) {
        out.Clear();
        TQbZDecoder encoder("right", true, crc, out);
        encoder.WriteHeader();
        out.SetPosition(0);
        TQbZDecoder probe("bad", true, crc, out);
        probe.Retries = 1;
        try {
            probe.CheckHeader();
        } catch (const EQbZipInvalidPassword&) {
            break;
        }
    }
    out.SetPosition(0);
    TQbZDecoder decoder("bad", true, crc, out);
    int asked = 0;
    decoder.OnPassword = [&](std::string& p) {
        ++asked;
        p = "bad";
    };
    EXPECT_THROW(decoder.CheckHeader(), EQbZipInvalidPassword);
    EXPECT_EQ(asked, 3);

    // Without an event the first failure is final; a right answer ends the asking.
    out.SetPosition(0);
    TQbZDecoder alone("bad", true, crc, out);
    EXPECT_THROW(alone.CheckHeader(), EQbZipInvalidPassword);
    out.SetPosition(0);
    TQbZDecoder helped("bad", true, crc, out);
    asked = 0;
    helped.OnPassword = [&](std::string& p) {
        ++asked;
        p = "right";
    };
    EXPECT_NO_THROW(helped.CheckHeader());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(helped.Password(), "right");
    // No attempt at all with no retries.
    out.SetPosition(0);
    TQbZDecoder none("right", true, crc, out);
    none.Retries = 0;
    EXPECT_THROW(none.CheckHeader(), EQbZipInvalidPassword);
}

TEST(ZipHelper, DeflatedStreamsOfEveryLevelInflateWithZlib)
{
    const std::vector<Bytes> inputs = {archive_test::MailText(300000, 1), archive_test::RandomBytes(70000, 2), {}};
    std::vector<Bytes> streams;
    std::vector<const Bytes*> expected;
    for (const auto level : {TQbZipDeflationOption::doSuperFast, TQbZipDeflationOption::doFast,
                             TQbZipDeflationOption::doNormal, TQbZipDeflationOption::doMaximum}) {
        for (const Bytes& in : inputs) {
            const Packed p = Pack(in, 8, level);
            EXPECT_EQ(p.method, 8);
            EXPECT_EQ(p.crc, Crc(in));
            streams.push_back(p.bytes);
            expected.push_back(&in);
        }
    }
    const std::vector<Bytes> back = ZlibInflate(streams);
    ASSERT_EQ(back.size(), expected.size());
    for (std::size_t i = 0; i < back.size(); ++i)
        EXPECT_TRUE(back[i] == *expected[i]) << "stream " << i;
    // Nothing to code still makes a stream: a final fixed block.
    EXPECT_EQ(Pack({}, 8).bytes, (Bytes{0x03, 0x00}));
}

TEST(ZipHelper, TheBestMethodStoresWhatDeflateCannotShrink)
{
    const Bytes random = archive_test::RandomBytes(50000, 3);
    const Packed stored = Pack(random, 11);
    EXPECT_EQ(stored.method, 0);
    EXPECT_EQ(stored.bytes, random);
    EXPECT_EQ(stored.crc, Crc(random));
    const Packed empty = Pack({}, 11);
    EXPECT_EQ(empty.method, 0);
    EXPECT_TRUE(empty.bytes.empty());
    const Bytes text = archive_test::MailText(50000, 4);
    const Packed deflated = Pack(text, 11);
    EXPECT_EQ(deflated.method, 8);
    EXPECT_LT(deflated.bytes.size(), text.size() / 2);
    EXPECT_THROW(Pack(text, 9), EQbZipUnsupported);

    // Encrypted: the header is written again in its place, and the entry is its header and the stored bytes.
    TMemoryStream source = StreamOf(random);
    TMemoryStream out;
    TQbZDecoder encoder("pw", true, Crc(random), out);
    encoder.WriteHeader();
    TQbZipHelper helper(source, &encoder, out);
    helper.Method = 11;
    helper.Compress();
    EXPECT_EQ(helper.MethodUsed(), 0);
    EXPECT_EQ(out.Size(), 12 + 50000);
    out.SetPosition(0);
    TQbZDecoder decoder("pw", true, Crc(random), out);
    decoder.CheckHeader();
    Bytes back(random.size());
    out.ReadBuffer(back.data(), back.size());
    decoder.DecodeBuffer(back.data(), back.size());
    EXPECT_EQ(back, random);
}

TEST(ZipHelper, LevelsOfTheDeflationOptionsAndTheTextJudgedByTheFirstBlock)
{
    EXPECT_EQ(LevelOfDeflationOption(TQbZipDeflationOption::doNormal), 5);
    EXPECT_EQ(LevelOfDeflationOption(TQbZipDeflationOption::doFast), 3);
    EXPECT_EQ(LevelOfDeflationOption(TQbZipDeflationOption::doMaximum), 9);
    EXPECT_EQ(LevelOfDeflationOption(TQbZipDeflationOption::doSuperFast), 1);
    EXPECT_EQ(LevelOfDeflationOption(TQbZipDeflationOption::doInvalid), 5);

    // Two blocks' worth of text, then binary data: the first block says text. (The rule counts the literals of
    // the block, so the text is one whose bytes mostly go out as literals.)
    std::mt19937 rng(5);
    Bytes text(400000);
    for (auto& c : text)
        c = static_cast<std::uint8_t>(" etaoinshrdlu\r\n"[rng() % 15]);
    Bytes mixed(text.begin(), text.begin() + 200000);
    const Bytes random = archive_test::RandomBytes(400000, 6);
    mixed.insert(mixed.end(), random.begin(), random.end());
    EXPECT_TRUE(Pack(mixed, 8).text);
    Bytes binary_first = random;
    binary_first.insert(binary_first.end(), text.begin(), text.end());
    EXPECT_FALSE(Pack(binary_first, 8).text);
    EXPECT_TRUE(Pack(text, 8).text);
    EXPECT_FALSE(Pack(text, 0).text);
}

TEST(UnzipHelper, ZlibStreamsAndTheOlderMethodsDecode)
{
    const Bytes text = archive_test::MailText(40000, 8);
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "plain", text);
    const auto r =
        testsupport::RunPeer({"python3", "-c",
                              "import sys, zlib\n"
                              "data = open(sys.argv[1], 'rb').read()\n"
                              "for level in (1, 6, 9):\n"
                              "    c = zlib.compressobj(level, zlib.DEFLATED, -15)\n"
                              "    open(sys.argv[1] + str(level), 'wb').write(c.compress(data) + c.flush())\n",
                              dir / "plain"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    for (const char* level : {"1", "6", "9"}) {
        const Unpacked u = Unpack(testsupport::ReadFileBytes(dir / (std::string("plain") + level)), 8, text.size());
        EXPECT_TRUE(u.bytes == text) << "zlib level " << level;
        EXPECT_EQ(u.crc, Crc(text));
    }
    const Unpacked shrunk = Unpack(archivetest::ShrinkEncode(text, 2, 3000), 1, text.size());
    EXPECT_TRUE(shrunk.bytes == text);
    for (int factor = 1; factor <= 4; ++factor) {
        const Unpacked reduced =
            Unpack(archivetest::ReduceEncode(text, factor), static_cast<std::uint16_t>(1 + factor), text.size());
        EXPECT_TRUE(reduced.bytes == text) << "factor " << factor;
        EXPECT_EQ(reduced.crc, Crc(text));
    }
}

TEST(UnzipHelper, FailuresOfTheData)
{
    const Bytes text = archive_test::MailText(20000, 9);
    const Packed deflated = Pack(text, 8);
    // Methods without a decoder.
    for (const std::uint16_t method : {7, 9, 12, 14, 99}) {
        SCOPED_TRACE(method);
        EXPECT_THROW(Unpack(deflated.bytes, method, text.size()), EQbZipInvalidMethod);
    }
    // More data than the entry's size: the decoder stops there and the entry fails.
    TMemoryStream in = StreamOf(deflated.bytes);
    TMemoryStream out;
    TQbUnzipHelper helper(in, nullptr, out);
    helper.UncompressedSize = 1000;
    EXPECT_THROW(helper.Execute(), EQbZipInflateBlock);
    EXPECT_LE(out.Size(), 1000);
    EXPECT_THROW(Unpack(text, 0, 100), EQbZipInflateBlock);
    // Data cut short.
    const Bytes cut(deflated.bytes.begin(),
                    deflated.bytes.begin() + static_cast<std::ptrdiff_t>(deflated.bytes.size() / 2));
    EXPECT_THROW(Unpack(cut, 8, text.size()), EQbReadError);
    // Block type 3, and a stored block whose length does not match its complement.
    EXPECT_THROW(Unpack({0x07, 0x00}, 8, 10), EQbZipInflateBlock);
    EXPECT_THROW(Unpack({0x01, 0x05, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd', 'e'}, 8, 5), EQbZipInflateBlock);
    // Dynamic blocks announcing 287 literal/length codes, or 32 distance codes.
    EXPECT_THROW(Unpack({0xF5, 0x00, 0x00}, 8, 10), EQbZipInflateBlock);
    EXPECT_THROW(Unpack({0x05, 0x1F, 0x00}, 8, 10), EQbZipInflateBlock);

    // A target that gets fewer bytes than the entry announces still has the CRC of what it got.
    const Unpacked shorter = Unpack(Pack(text, 0).bytes, 0, 2 * static_cast<std::int64_t>(text.size()));
    EXPECT_EQ(shorter.bytes, text);
    EXPECT_EQ(shorter.crc, Crc(text));
}

TEST(UnzipHelper, AnEncryptedStoredEntryReadsItsHeaderAndItsBytes)
{
    const Bytes plain = archive_test::RandomBytes(3000, 10);
    TMemoryStream packed;
    TQbZDecoder encoder("pw", true, Crc(plain), packed);
    encoder.WriteHeader();
    Bytes coded = plain;
    encoder.EncodeBuffer(coded.data(), coded.size());
    packed.WriteBuffer(coded.data(), coded.size());
    const Bytes trailer = {1, 2, 3};
    packed.WriteBuffer(trailer.data(), trailer.size());
    packed.SetPosition(0);

    TQbZDecoder decoder("pw", true, Crc(plain), packed);
    TMemoryStream out;
    TQbUnzipHelper helper(packed, &decoder, out);
    helper.Method = 0;
    helper.CompressedSize = 3012;
    helper.UncompressedSize = 3000;
    EXPECT_EQ(helper.Execute(), Crc(plain));
    EXPECT_EQ(out.Bytes(), plain);
    EXPECT_EQ(packed.Position(), 3012);
}
