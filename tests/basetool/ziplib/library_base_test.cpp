// The base of the ZIP library: its message tables and their loader, its exceptions and their classification,
// and the utilities for percentages, CRC, bit reversal, paths and wildcards.
#include <gtest/gtest.h>

#include <cstring>

#include "basetool/ziplib/message_tables.h"
#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/qb_match.h"
#include "basetool/ziplib/qb_paths.h"
#include "basetool/ziplib/qb_utils.h"
#include "basetool/ziplib/streams.h"
#include "basetool/ziplib/string_resource.h"
#include "tests/support/checksum_reference.h"

using namespace basetool::ziplib;

namespace {

std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at)
{
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

}  // namespace

TEST(MessageTables, TheLibraryTableIsInTheResourceLayoutWithItsIdsInOrder)
{
    const auto blob = FindResource(kMainModule, kEnglishTableName, kRawDataResource);
    ASSERT_GE(blob.size(), 8u);
    EXPECT_EQ(std::string(blob.begin(), blob.begin() + 4), "STR0");
    const std::uint32_t count = U32(blob, 4);
    EXPECT_EQ(count, 138u);
    std::int32_t last = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 8 + 12 * i;
        const auto id = static_cast<std::int32_t>(U32(blob, at));
        EXPECT_GT(id, last);
        last = id;
        // Each text lies inside the resource as UTF-16LE.
        EXPECT_LE(U32(blob, at + 4) + 2 * U32(blob, at + 8), blob.size());
    }
    // The first text, read straight from the bytes: "Cannot extract file - newer version required".
    const std::uint32_t offset = U32(blob, 8 + 4);
    EXPECT_EQ(blob[offset], 'C');
    EXPECT_EQ(blob[offset + 1], 0);
    EXPECT_EQ(U32(blob, 8 + 8), std::strlen("Cannot extract file - newer version required"));
}

TEST(MessageTables, TextsByIdAndWhatALookupGivesForMissingIds)
{
    struct Case
    {
        std::int32_t id;
        const char* want;
    };
    const Case cases[] = {
        {2, "Cannot extract file - unsupported compression method"},
        {28, "Invalid file - not a PKZip file"},
        {84, "TqbSlidingWindowStream.Seek: invalid new position"},
        {116, "Compression Ratio: %2.0f%%"},
        {316, " logging "},
        {35, ""},  // not in the table
        {0, ""},
        {317, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(QbText(c.id), c.want);
    }
    EXPECT_EQ(QbsrmgrText(3), "String resource not found: %s");
}

TEST(MessageTables, TextIntoABufferIsCutToFitWithItsTerminator)
{
    char buffer[80];
    std::memset(buffer, 'x', sizeof buffer);
    // Message 135 is 87 characters long.
    ASSERT_GT(QbText(135).size(), 79u);
    QbStrings().GetText(135, buffer, sizeof buffer);
    EXPECT_EQ(std::strlen(buffer), 79u);
    EXPECT_EQ(std::string(buffer), QbText(135).substr(0, 79));
    QbStrings().GetText(9, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Process aborted by user");
    QbStrings().GetText(35, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

TEST(MessageTables, TheLoaderRefusesMissingAndMalformedResources)
{
    try {
        TQbStringResource missing(kMainModule, "NO_SUCH_TABLE");
        FAIL() << "a missing table was opened";
    } catch (const EQbsStringResourceError& e) {
        EXPECT_STREQ(e.what(), "String resource not found: NO_SUCH_TABLE");
    }
    static const std::uint8_t kWrongMagic[] = {'S', 'T', 'R', '1', 0, 0, 0, 0};
    // An entry whose text would lie beyond the resource.
    static const std::uint8_t kTextOutside[] = {'S', 'T', 'R', '0', 1, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 9, 0, 0, 0};
    RegisterResource(7, "WRONG_MAGIC", kRawDataResource, kWrongMagic);
    RegisterResource(7, "TEXT_OUTSIDE", kRawDataResource, kTextOutside);
    for (const char* name : {"WRONG_MAGIC", "TEXT_OUTSIDE"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(TQbStringResource(7, name), EQbsStringResourceError);
    }
    // A table not in the module given is found in the program's own.
    TQbStringResource fallback(7, kEnglishTableName);
    EXPECT_EQ(fallback.GetText(1), "Cannot extract file - newer version required");
}

TEST(QbFormat, ConversionsTakeTheArgumentsInOrder)
{
    EXPECT_EQ(QbFormat("Insert disk number %d of the spanned disk set", {"3"}),
              "Insert disk number 3 of the spanned disk set");
    EXPECT_EQ(QbFormat("VMS: Failed to read %d bytes from swap file %s", {"4096", "/tmp/VMS1.tmp"}),
              "VMS: Failed to read 4096 bytes from swap file /tmp/VMS1.tmp");
    EXPECT_EQ(QbFormat("Compression Ratio: %2.0f%%", {"42"}), "Compression Ratio: 42%");
}

TEST(QbExceptions, EachCarriesItsCodeAndMessage)
{
    struct Case
    {
        std::function<void()> raise;
        std::int32_t code;
        const char* message;
        bool zip;
    };
    const Case cases[] = {
        {[] { throw EQbBadStream(); }, 21, "Cannot truncate this type of stream", false},
        {[] { throw EQbNoArchive(); }, 27, "Archive does not exist - FileName is blank", false},
        {[] { throw EQbUserAbort(); }, 9, "Process aborted by user", false},
        {[] { throw EQbZipInvalid(); }, 28, "Invalid file - not a PKZip file", true},
        {[] { throw EQbReadError(); }, 29, "Error reading archive", true},
        {[] { throw EQbVMSInvalidOrigin(3); }, 201, "VMS: invalid origin 3, should be 0, 1, 2", true},
        {[] { throw EQbVMSWriteFail(4096, "swap"); }, 205, "VMS: Failed to write 4096 bytes to swap file swap", true},
        {[] { throw EQbBBSWriteTooManyBytes(40000); }, 43, "BBS: request to write too many bytes [40000]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.raise();
            FAIL();
        } catch (const EQbException& e) {
            EXPECT_EQ(e.ErrorCode, c.code);
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(dynamic_cast<const EQbZipException*>(&e) != nullptr, c.zip);
        }
    }
}

TEST(DetermineError, ClassesAndCodesOfEachKindOfException)
{
    struct Case
    {
        std::function<void()> raise;
        TQbErrorClass error_class;
        std::int32_t code;
    };
    const Case cases[] = {
        {[] { throw EQbZipBadCRC(); }, TQbErrorClass::ecLibrary, 23},
        {[] { throw EInOutError(28); }, TQbErrorClass::ecInOutError, 28},
        {[] { throw EReadError(); }, TQbErrorClass::ecFilerError, 0},
        {[] { throw EFCreateError("x", platform::win::FileError::AccessDenied); }, TQbErrorClass::ecFileCreateError, 0},
        {[] { throw EFOpenError("x", platform::win::FileError::NotFound); }, TQbErrorClass::ecFileOpenError, 0},
        {[] { throw std::runtime_error("other"); }, TQbErrorClass::ecOther, 0},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
        } catch (const std::exception& e) {
            const ErrorKind kind = DetermineError(e);
            EXPECT_EQ(kind.error_class, c.error_class) << e.what();
            EXPECT_EQ(kind.code, c.code) << e.what();
        }
    }
}

TEST(QbUtilities, PercentOfScalesLargeTotalsAndNeverPassesAHundred)
{
    struct Case
    {
        std::int64_t part, total;
        int want;
    };
    const Case cases[] = {
        {50, 0, 0},
        {50, -5, 0},
        {200, 100, 100},
        {100, 100, 100},
        {1, 3, 33},
        {0, 10, 0},
        // Totals above 16,384,000 are first scaled: (value + 128) >> 8.
        {16384000, 32768000, 50},
        {10000000, 2000000000, 0},
        {1990000000, 2000000000, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QbPercentOf(c.part, c.total), c.want) << c.part << " of " << c.total;
}

TEST(QbUtilities, Crc32StepsAgreeWithZlibWithoutInversion)
{
    const std::vector<std::string> samples = testsupport::ChecksumSamples();
    const auto reference = testsupport::ReferenceChecksumsOf(samples);
    ASSERT_EQ(reference.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::uint32_t crc = 0xFFFFFFFFu;
        const std::string& s = samples[i];
        for (std::size_t at = 0; at < s.size(); at += 65535)
            crc = QbCrc32Update(crc, s.data() + at,
                                static_cast<std::uint16_t>(std::min<std::size_t>(65535, s.size() - at)));
        EXPECT_EQ(~crc, reference[i].crc32) << "sample " << i;
        std::uint32_t bytewise = 0xFFFFFFFFu;
        for (char c : s)
            bytewise = QbUpdateCrc32(static_cast<std::uint8_t>(c), bytewise);
        EXPECT_EQ(bytewise, crc);
    }
}

TEST(QbUtilities, ReverseBitsAndMinimumMaximum)
{
    EXPECT_EQ(QbReverseBits(0b1011, 4), 0b1101u);
    EXPECT_EQ(QbReverseBits(1, 16), 0x8000u);
    EXPECT_EQ(QbReverseBits(0x12340001), 0x12348000u);
    EXPECT_EQ(QbMinOf(0xFFFFFFFFu, 3), 3u);
    EXPECT_EQ(QbMaxOf(-5, -7), -5);
}

TEST(QbPaths, SplittingAndJoiningPathTexts)
{
    struct Case
    {
        const char* path;
        const char* drive;
        const char* directory;
        const char* file;
    };
    const Case cases[] = {
        {"C:\\Base\\a.hdr", "C:", "Base\\", "a.hdr"},
        {"C:a.hdr", "C:", "", "a.hdr"},
        {"base/sub/a.hdr", "", "base\\sub\\", "a.hdr"},
        {"\\\\server\\share\\dir\\f.txt", "\\\\server\\share", "\\dir\\", "f.txt"},
        {"/home/u/a.hdr", "", "home\\u\\", "a.hdr"},
        {"name", "", "", "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ParsedFileName p = QbParseFileName(c.path);
        EXPECT_EQ(p.drive, c.drive);
        EXPECT_EQ(p.directory, c.directory);
        EXPECT_EQ(p.file, c.file);
    }
    EXPECT_EQ(QbStripDrive("C:\\Base\\a.hdr"), "Base\\a.hdr");
    EXPECT_EQ(QbStripDots("..\\..\\x\\..\\y"), "x\\..\\y");
    EXPECT_EQ(QbAddBackslash("C:"), "C:");
    EXPECT_EQ(QbAddBackslash("dir"), "dir\\");
    EXPECT_EQ(QbAddBackslash(""), "");
    EXPECT_EQ(QbGetPathType("a.txt"), 0);
    EXPECT_EQ(QbGetPathType("sub/a.txt"), 1);
    EXPECT_EQ(QbGetPathType("C:a.txt"), 2);
    EXPECT_EQ(QbGetPathType("\\\\srv\\x"), 2);
    EXPECT_EQ(QbFindNthSlash("a\\b\\c", 2), 4u);
    EXPECT_EQ(QbFindNthSlash("a\\b", 3), 3u);
    EXPECT_EQ(QbParsePath("a\\b\\c\\"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(QbMatch, WildcardsOfTextsAndFileSpecifications)
{
    struct Case
    {
        const char* text;
        const char* mask;
        bool want;
    };
    const Case patterns[] = {
        {"", "", true},         {"", "*", false},      {"ABC", "*", true},     {"ABC", "*.*", true},
        {"ABC", "A?C", true},   {"AC", "A?C", false},  {"ABC", "A*", true},    {"ABC", "*C", true},
        {"ABC", "*B*", true},   {"ABC", "*D*", false}, {"ABC", "ABCD", false}, {"ABCD", "ABC", false},
        {"A.B.C", "*.C", true}, {"AXXB", "A*B", true}, {"AB", "A*B", true},    {"ABX", "A*B", false},
    };
    for (const Case& c : patterns)
        EXPECT_EQ(QbPatternMatch(c.text, c.mask), c.want) << c.text << " ~ " << c.mask;
    const Case files[] = {
        {"00000001.HDR", "*.HDR", true},
        {"BASE\\00000001.HDR", "*.HDR", true},
        {"00000001.HDR", "BASE\\*.HDR", false},
        {"base\\00000001.hdr", "BASE\\*.HDR", true},
        {"OTHER\\00000001.HDR", "BASE\\*.HDR", false},
        {"00000001.mes", "*.hdr", false},
        {"AREAS.WWD", "*.*", true},
    };
    for (const Case& c : files)
        EXPECT_EQ(QbFileMatch(c.text, c.mask), c.want) << c.text << " ~ " << c.mask;
}
