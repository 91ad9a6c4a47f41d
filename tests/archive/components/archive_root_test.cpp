// Type detection from the first bytes (and, for executables, deeper), with offsets and volume numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "archive/components/zip_common.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

using namespace archive;
using namespace archivetest;

namespace {

std::vector<std::uint8_t> Text(const std::string& s)
{
    return {s.begin(), s.end()};
}

std::vector<std::uint8_t> Padded(std::vector<std::uint8_t> head, std::size_t size)
{
    head.resize(std::max(head.size(), size), 'x');
    return head;
}

std::vector<std::uint8_t> SmallZip()
{
    ZipTestEntry e;
    e.name = "A.PKT";
    e.plain = Text("hello, packet");
    e.packed = e.plain;
    return WriteTestZip({e});
}

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A 32-bit Windows executable that holds nothing but a resource section with one table of strings 0 to 15 (in
// one language), written field by field; the payload follows at payload_at.
struct TestPe
{
    std::vector<std::u16string> strings = std::vector<std::u16string>(16);
    std::uint32_t resource_rva = 0x1000;   // as the directory names it (the section is always at 0x1000)
    std::uint16_t length_of_string_1 = 0;  // 0: the true length
    std::vector<std::uint8_t> Write(const std::vector<std::uint8_t>& payload, std::size_t payload_at) const
    {
        std::vector<std::uint8_t> block;
        for (std::size_t i = 0; i < strings.size(); ++i) {
            const std::size_t at = block.size();
            block.resize(at + 2 + 2 * strings[i].size());
            Put16(block, at, i == 1 && length_of_string_1 ? length_of_string_1 : strings[i].size());
            for (std::size_t k = 0; k < strings[i].size(); ++k)
                Put16(block, at + 2 + 2 * k, strings[i][k]);
        }
        // Root (type 6) -> block 1 (strings 0..15) -> language 0x409 -> data entry -> the block.
        std::vector<std::uint8_t> rsrc(88, 0);
        Put16(rsrc, 14, 1);
        Put32(rsrc, 16, 6);
        Put32(rsrc, 20, 0x80000000u | 24);
        Put16(rsrc, 24 + 14, 1);
        Put32(rsrc, 24 + 16, 1);
        Put32(rsrc, 24 + 20, 0x80000000u | 48);
        Put16(rsrc, 48 + 14, 1);
        Put32(rsrc, 48 + 16, 0x409);
        Put32(rsrc, 48 + 20, 72);
        Put32(rsrc, 72, 0x1000 + 88);
        Put32(rsrc, 76, static_cast<std::uint32_t>(block.size()));
        rsrc.insert(rsrc.end(), block.begin(), block.end());

        std::vector<std::uint8_t> exe(512 + rsrc.size(), 0);
        exe[0] = 'M';
        exe[1] = 'Z';
        Put32(exe, 0x3C, 0x80);
        Put32(exe, 0x80, 0x00004550);              // "PE\0\0"
        Put16(exe, 0x84, 0x14C);                   // i386
        Put16(exe, 0x86, 1);                       // one section
        Put16(exe, 0x94, 224);                     // optional header size
        Put16(exe, 0x98, 0x10B);                   // 32-bit optional header
        Put32(exe, 0x98 + 92, 16);                 // data directories
        Put32(exe, 0x98 + 96 + 16, resource_rva);  // the resource table
        Put32(exe, 0x98 + 96 + 20, static_cast<std::uint32_t>(rsrc.size()));
        const std::size_t section = 0x98 + 224;
        std::memcpy(&exe[section], ".rsrc", 5);
        Put32(exe, section + 8, static_cast<std::uint32_t>(rsrc.size()));
        Put32(exe, section + 12, 0x1000);
        Put32(exe, section + 16, static_cast<std::uint32_t>(rsrc.size()));
        Put32(exe, section + 20, 512);
        std::copy(rsrc.begin(), rsrc.end(), exe.begin() + 512);
        exe.resize(payload_at, 0);
        exe.insert(exe.end(), payload.begin(), payload.end());
        return exe;
    }
};

}  // namespace

TEST(ArchiveRoot, DetectsTypesAndStarts)
{
    testsupport::TempDir tmp;
    struct Case
    {
        const char* label;
        const char* name;
        std::vector<std::uint8_t> data;
        TArcType want;
        std::uint32_t start;  // 0: not checked
    };
    std::vector<Case> cases;
    cases.push_back({"zip", "a.zip", SmallZip(), TArcType::atZip, 0});
    cases.push_back({"zip named .JAR", "X.JAR", SmallZip(), TArcType::atJar, 0});
    {
        // 100 zero bytes in front, and an end record whose directory offset points at nothing.
        auto z = SmallZip();
        z.insert(z.begin(), 100, 0);
        const std::size_t end = z.size() - 22;
        z[end + 16] = z[end + 17] = z[end + 18] = z[end + 19] = 0;
        cases.push_back({"zeros in front", "z.zip", z, TArcType::atZip, 100});
    }
    cases.push_back({"19 bytes", "short.zip", std::vector<std::uint8_t>(19, 'P'), TArcType::atFileOpenErr, 0});
    {
        // An executable with "Rar!" at 20000 and nothing earlier.
        std::vector<std::uint8_t> exe(30000, 0);
        exe[0] = 'M';
        exe[1] = 'Z';
        std::memcpy(&exe[20000], "Rar!", 4);
        cases.push_back({"rar sfx", "s.exe", exe, TArcType::atRarExe, 20001});
    }
    {
        std::vector<std::uint8_t> exe(9000, 0);
        exe[0] = 'M';
        exe[1] = 'Z';
        const auto z = SmallZip();
        std::copy(z.begin(), z.end(), exe.begin() + 7612);
        cases.push_back({"zip sfx at 7612", "z.exe", exe, TArcType::atZipExe, 7612});
    }
    cases.push_back({"gzip", "a.gz", Padded({0x1F, 0x8B, 8, 0}, 40), TArcType::atGZip, 0});
    cases.push_back({"arj", "a.arj", Padded({0x60, 0xEA}, 40), TArcType::atArj, 0});
    cases.push_back({"lha", "a.lzh", Padded({0x20, 0x00, '-', 'l', 'h', '5', '-'}, 40), TArcType::atLha, 0});
    cases.push_back({"rar", "a.rar", Padded(Text("Rar!\x1A\x07"), 40), TArcType::atRar, 0});
    cases.push_back({"cab", "a.cab", Padded(Text("MSCF"), 40), TArcType::atCab, 0});
    cases.push_back({"ha", "a.ha", Padded(Text("HA"), 40), TArcType::atHA, 0});
    cases.push_back({"pak", "a.pak", Padded({0x1A, 0x0A}, 40), TArcType::atPak, 0});
    cases.push_back({"arc", "a.arc", Padded({0x1A, 0x08}, 40), TArcType::atArc, 0});
    cases.push_back({"zoo", "a.zoo", Padded(Text("ZOO 2.10"), 40), TArcType::atZoo, 0});
    cases.push_back({"ace", "a.ace", Padded(Text("\x01\x02\x03\x04\x05\x06\x07**ACE**"), 40), TArcType::atAce, 0});
    cases.push_back({"uue", "a.uue", Text("some text\nbegin 644 NODES.ZIP\nM9F]O\nend\n"), TArcType::atUue, 1});
    cases.push_back({"text", "a.txt", Text("This is a plain text file, not an archive."), TArcType::atUnknown, 0});
    {
        std::vector<std::uint8_t> tar(2048, 0);
        std::memcpy(&tar[0], "A.PKT", 5);
        std::memcpy(&tar[100], "0000644", 7);
        std::memcpy(&tar[124], "00000000005", 11);
        std::memcpy(&tar[257], "ustar", 5);
        std::memset(&tar[148], ' ', 8);
        unsigned sum = 0;
        for (int i = 0; i < 512; ++i)
            sum += tar[i];
        std::snprintf(reinterpret_cast<char*>(&tar[148]), 8, "%06o", sum);
        cases.push_back({"tar", "a.tar", tar, TArcType::atTar, 0});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = tmp / c.name;
        WriteAll(path, c.data);
        TZipCommon root;
        root.SetArchiveFile(path);
        EXPECT_EQ(ArcTypeName(root.ArcType()), std::string(ArcTypeName(c.want)));
        if (c.start != 0) {
            EXPECT_EQ(root.ArchiveStart(), c.start);
        }
    }
}

TEST(ArchiveRoot, SignatureTableInBothModes)
{
    // The first four bytes, and the type they give at a file start, inside an executable and in any other mode
    // (a fixed drive: no spanned sets).
    struct Case
    {
        std::uint8_t bytes[4];
        TArcType plain, embedded, other;
    };
    using T = TArcType;
    const Case cases[] = {
        {{'P', 'K', 7, 8}, T::atZip, T::atZip, T::atZip},
        {{'P', 'K', 1, 2}, T::atNA, T::atNA, T::atNA},
        {{'P', 'K', 'G', '4'}, T::atNA, T::atNA, T::atNA},
        {{'P', 'K', 3, 4}, T::atZip, T::atZipExe, T::atNA},
        {{'M', 'S', 'C', 'F'}, T::atCab, T::atUnsupported, T::atNA},
        {{'B', 'H', 5, 7}, T::atBh, T::atBhExe, T::atNA},
        {{0x13, 0x5D, 0x65, 0x8C}, T::atMSGZ, T::atUnsupported, T::atNA},
        {{'H', 'A', 2, 0}, T::atHA, T::atUnsupported, T::atNA},
        {{0x1F, 0x8B, 8, 0}, T::atGZip, T::atUnsupported, T::atNA},
        {{0x1F, 0x9D, 0x90, 0}, T::atGZip, T::atUnsupported, T::atNA},
        {{0x1F, 0x9E, 0, 0}, T::atGZip, T::atUnsupported, T::atNA},
        {{0x1F, 0x1E, 0, 0}, T::atGZip, T::atUnsupported, T::atNA},
        {{0x25, 0x21, 0, 0}, T::atGZip, T::atUnsupported, T::atNA},
        {{0x1F, 0xA0, 0, 0}, T::atGZip, T::atUnsupported, T::atNA},
        {{0x60, 0xEA, 0x20, 0}, T::atArj, T::atArjExe, T::atNA},
        {{'Z', 'O', 'O', ' '}, T::atZoo, T::atUnsupported, T::atNA},
        {{0x20, 0x00, '-', 'l'}, T::atLha, T::atLhaExe, T::atNA},
        {{'R', 'a', 'r', '!'}, T::atRar, T::atRarExe, T::atNA},
        {{0x1A, 0x0A, 0, 0}, T::atPak, T::atPakExe, T::atNA},
        {{0x1A, 0x0B, 0, 0}, T::atPak, T::atPakExe, T::atNA},
        {{0x1A, 0x1E, 0, 0}, T::atArc, T::atUnsupported, T::atNA},
        {{0x1A, 0x02, 0, 0}, T::atArc, T::atUnsupported, T::atNA},
        {{0x1A, 0x08, 0, 0}, T::atArc, T::atArcExe, T::atNA},
        {{0x1A, 0x09, 0, 0}, T::atArc, T::atArcExe, T::atNA},
        {{0xB7, 0x92, 0, 0}, T::atArcExe, T::atArcExe, T::atArcExe},
        {{0xB7, 0xDF, 0, 0}, T::atArcExe, T::atArcExe, T::atArcExe},
        {{'T', 'e', 'x', 't'}, T::atUnknown, T::atUnknown, T::atUnknown},
    };
    for (const Case& c : cases) {
        const std::uint32_t sig =
            c.bytes[0] | c.bytes[1] << 8 | c.bytes[2] << 16 | static_cast<std::uint32_t>(c.bytes[3]) << 24;
        SCOPED_TRACE(testing::Message() << std::hex << sig);
        TZipCommon root;
        EXPECT_EQ(ArcTypeName(root.ClassifyArchiveMagic(kNoHandle, kMagicPlain, sig)),
                  std::string(ArcTypeName(c.plain)));
        EXPECT_EQ(ArcTypeName(root.ClassifyArchiveMagic(kNoHandle, kMagicEmbedded, sig)),
                  std::string(ArcTypeName(c.embedded)));
        EXPECT_EQ(ArcTypeName(root.ClassifyArchiveMagic(kNoHandle, 2, sig)), std::string(ArcTypeName(c.other)));
        if (c.plain == T::atArcExe) {
            EXPECT_EQ(root.ArchiveStart(), 7717u);
        }
    }
}

TEST(ArchiveRoot, MissingFileAndEmptyName)
{
    TZipCommon root;
    int reports = 0;
    root.OnError = [&](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t code) {
        EXPECT_EQ(code, 25235);
        ++reports;
    };
    root.SetArchiveFile("/nonexistent/folder/a.zip");
    EXPECT_EQ(root.ArcType(), TArcType::atFileOpenErr);
    EXPECT_EQ(reports, 1);
    root.SetArchiveFile("");
    EXPECT_EQ(root.ArcType(), TArcType::atNA);
}

TEST(ArchiveRoot, CommentBufferClampsAndTypeSetterRedetects)
{
    testsupport::TempDir tmp;
    const std::string path = tmp / "a.zip";
    WriteAll(path, SmallZip());
    TZipCommon root;
    root.SetZipCmntBufSize(0);
    EXPECT_EQ(root.ZipCmntBufSize(), 2000);
    root.SetZipCmntBufSize(40000);
    EXPECT_EQ(root.ZipCmntBufSize(), 32767);
    root.SetArchiveFile(path);
    root.SetArcType(TArcType::atTar);
    EXPECT_EQ(root.ArcType(), TArcType::atZip);
}

TEST(ArchiveRoot, VolumeNumbersFromTheExtension)
{
    testsupport::TempDir tmp;
    struct Case
    {
        const char* name;
        std::int32_t number;
        char letter;
    };
    const Case cases[] = {{"NODES.A01", 2, 'A'}, {"NODES.ARJ", 1, 'a'}, {"NODES.A12", 13, 'A'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tmp / c.name;
        WriteAll(path, Padded({0x60, 0xEA}, 40));
        TZipCommon root;
        root.SetArchiveFile(path);
        ASSERT_EQ(root.ArcType(), TArcType::atArj);
        EXPECT_EQ(root.VolumeNumber(), c.number);
        EXPECT_EQ(root.VolumeLetter(), c.letter);
    }
}

TEST(VolumeNames, Cases)
{
    testsupport::TempDir tmp;
    const std::string arj = tmp / "data.arj";
    WriteAll(arj, Padded({0x60, 0xEA}, 40));
    TZipCommon c;
    c.SetArchiveFile(arj);
    const std::string folder = tmp.Str() + "/";
    auto tail = [&](const std::string& s) { return s.substr(s.rfind('/') + 1); };
    EXPECT_EQ(tail(c.GetVolumeName(folder + "data.arj", 5)), "data.a05");
    EXPECT_EQ(tail(c.GetVolumeName(folder + "data.arj", 12)), "data.a12");
    EXPECT_EQ(tail(c.GetVolumeName(folder + "data.arj", 100)), "data.100");
    EXPECT_EQ(c.GetVolumeName("", 1), "");
    std::int32_t refused = 0;
    c.OnError = [&](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t code) {
        refused = code;
    };
    std::string name = folder + "data.a01";
    EXPECT_FALSE(c.GetNextVolume(name, 1000));
    EXPECT_EQ(refused, 25250);
    // A handler that names a missing file is asked again until the file exists.
    WriteAll(folder + "data.a02", {1});
    int asked = 0;
    c.OnNextVolume = [&](TZipCommon*, std::string& vol, const std::string&, bool exists, bool& cancel) {
        ++asked;
        vol = asked < 3 ? folder + "missing.a02" : folder + "data.a02";
        EXPECT_FALSE(exists);
        cancel = false;
    };
    name = folder + "nothing.a02";
    EXPECT_TRUE(c.GetNextVolume(name, 2));
    EXPECT_EQ(asked, 3);
}

TEST(ArchiveRoot, AnExecutablesStringTableNamesItsArchive)
{
    ASSERT_TRUE(testsupport::RequirePeer("arj"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    testsupport::WriteFileText(tmp / "A.PKT", "packet a");
    testsupport::WriteFileText(tmp / "B.TXT", MailLikeText(3000));
    ASSERT_EQ(testsupport::RunPeer({"arj", "a", "-y", tmp / "t.arj", "A.PKT", "B.TXT"}, tmp.Str()).exit_code, 0);
    const auto arj = ReadAll(tmp / "t.arj");

    struct Case
    {
        const char* label;
        TestPe pe;
        TArcType want;
    };
    std::vector<Case> cases;
    cases.push_back({"first string", {}, TArcType::atArjExe});
    cases.back().pe.strings[1] = u"2048";
    cases.push_back({"second string after one at nothing", {}, TArcType::atArjExe});
    cases.back().pe.strings[1] = u"1000";
    cases.back().pe.strings[2] = u"2048";
    cases.push_back({"no number", {}, TArcType::atUnknown});
    cases.back().pe.strings[1] = u"20x8";
    cases.back().pe.strings[2] = u"2048";
    cases.push_back({"beyond the file", {}, TArcType::atUnknown});
    cases.back().pe.strings[1] = u"999999";
    cases.push_back({"table outside every section", {}, TArcType::atUnknown});
    cases.back().pe.strings[1] = u"2048";
    cases.back().pe.resource_rva = 0x90000;
    cases.push_back({"string longer than its block", {}, TArcType::atUnknown});
    cases.back().pe.strings[1] = u"2048";
    cases.back().pe.length_of_string_1 = 0xFFFF;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = tmp / ("sfx" + std::to_string(n++) + ".exe");
        WriteAll(path, c.pe.Write(arj, 2048));
        TZipCommon root;
        root.SetArchiveFile(path);
        EXPECT_EQ(ArcTypeName(root.ArcType()), std::string(ArcTypeName(c.want)));
        if (c.want != TArcType::atArjExe)
            continue;
        EXPECT_EQ(root.ArchiveStart(), 2049u);  // counted from 1
        const std::string list = tmp / "list.txt";
        EXPECT_EQ(unpack(path.c_str(), (tmp / "o").c_str(), nullptr, list.c_str(), "*", "O"), 0);
        EXPECT_EQ(testsupport::ReadFileText(list), "A.PKT\r\nB.TXT\r\n");
    }
}
