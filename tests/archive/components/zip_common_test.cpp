#include <gtest/gtest.h>

#include <cstring>

#include "archive/components/arx_helpers.h"
#include "archive/components/un_base.h"
#include "archive/components/zip_common.h"

using namespace archive;

TEST(ZipCommon, CompressionRatio)
{
    EXPECT_EQ(TZipCommon::CompressionRatio(50, 100), 50);
    EXPECT_EQ(TZipCommon::CompressionRatio(100, 100), 0);
    EXPECT_EQ(TZipCommon::CompressionRatio(1, 1000), 99);
    EXPECT_EQ(TZipCommon::CompressionRatio(999, 1000), 1);
}

TEST(ZipCommon, OctalAndTarChecksum)
{
    EXPECT_EQ(OctalToInt("0000644 "), 420u);
    EXPECT_EQ(OctalToInt(""), 0u);
    std::uint8_t block[512] = {};
    EXPECT_FALSE(TZipCommon::IsTarChecksumValid(block));
}

TEST(ZipCommon, FileSpecAndExcludeSpec)
{
    TZipCommon c;
    EXPECT_FALSE(c.MatchesFileSpec("A.PKT"));  // empty FileSpec selects nothing
    c.SetFileSpec({"*.*"});
    EXPECT_TRUE(c.MatchesFileSpec("A.PKT"));
    c.SetExcludeSpec({"*.*"});
    EXPECT_FALSE(c.MatchesFileSpec("A.PKT"));
}

TEST(ZipCommon, AsciiTranslationWritesLoneLfAsCrLf)
{
    struct Sink : TArcStream
    {
        std::string out;
        std::size_t Read(std::uint8_t*, std::size_t) override { return 0; }
        std::size_t Write(const std::uint8_t* b, std::size_t n) override
        {
            out.append(reinterpret_cast<const char*>(b), n);
            return n;
        }
        std::int64_t Position() const override { return 0; }
    } sink;
    TZipCommon c;
    c.AsciiTranslation = true;
    c.m_output_kind = 1;
    c.m_first_stream = &sink;
    std::uint8_t first[] = {'\n', 'x'};
    c.WriteBlock(kNoHandle, nullptr, 0, 2, 0, first);
    std::uint8_t data[] = {'a', '\n', 'b', '\r', '\n', 'c'};
    c.WriteBlock(kNoHandle, nullptr, 0, sizeof data, 0, data);
    EXPECT_EQ(sink.out, "\r\nxa\r\nb\r\nc");
}

TEST(TarxFileAttr, MaskRules)
{
    TarxFileAttr a;
    EXPECT_EQ(a.ftFileAttr(), 47u);
    a.SetFileAttr(0x21);
    EXPECT_TRUE(a.ftArchive());
    EXPECT_TRUE(a.ftReadOnly());
    EXPECT_FALSE(a.ftAnyFile());
    EXPECT_EQ(a.ftFileAttr(), 33u);
    a.SetFileAttr(0x3F);
    EXPECT_TRUE(a.ftAnyFile());
    EXPECT_EQ(a.ftFileAttr(), 63u);
}

TEST(UnBase, MatchesFileSpecAppliesFolderMasksInSubfolders)
{
    TUnBase u;
    u.SetFileSpec({"docs\\*.txt"});
    EXPECT_TRUE(u.MatchesFileSpec("docs\\sub\\a.txt"));
    u.RecurseDirs = false;
    EXPECT_FALSE(u.MatchesFileSpec("docs\\sub\\a.txt"));
    EXPECT_FALSE(u.MatchesFileSpec("docs\\"));  // a folder entry never matches
}

TEST(ZipCommon, BuildOutputNameKeepsNamesInsideTheTarget)
{
    struct Case
    {
        const char* entry;
        const char* want;
    };
    const Case cases[] = {
        {"a.pkt", "\\in\\a.pkt"},
        {"sub/a.pkt", "\\in\\sub\\a.pkt"},
        {"C:\\x\\a.pkt", "\\in\\x\\a.pkt"},
        {"\\abs\\a.pkt", "\\in\\abs\\a.pkt"},
        {"sub/../a.pkt", "\\in\\a.pkt"},
        {"../a.pkt", ""},
        {"sub/../../a.pkt", ""},
        {"a\x01.pkt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        TUnBase u;
        int errors = 0;
        u.OnError = [&](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t code) {
            EXPECT_EQ(code, 25243);
            ++errors;
        };
        u.SetExtractDir("/in");
        u.BuildOutputName(c.entry);
        EXPECT_EQ(u.m_output_name, c.want);
        EXPECT_EQ(errors, std::strlen(c.want) == 0 ? 1 : 0);
    }
}
