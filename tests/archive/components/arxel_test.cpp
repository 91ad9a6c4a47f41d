// The viewer's directory pass.
#include <gtest/gtest.h>

#include "archive/components/arxel.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/temp_dir.h"

using namespace archive;
using namespace archivetest;

namespace {

std::vector<std::uint8_t> TwoFilesAndAFolder()
{
    ZipTestEntry a;
    a.name = "A.PKT";
    a.plain = {'a', 'b', 'c'};
    a.packed = a.plain;
    ZipTestEntry dir;
    dir.name = "DOCS/";
    ZipTestEntry b;
    b.name = "DOCS/B.TXT";
    b.plain = {'x'};
    b.packed = b.plain;
    auto zip = WriteTestZip({a, dir, b});
    // The test writer gives every entry the archive attribute; the folder gets the folder attribute.
    for (std::size_t i = 0; i + 46 < zip.size(); ++i) {
        if (zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == 1 && zip[i + 3] == 2 && zip[i + 46] == 'D' &&
            zip[i + 28] == 5)
            zip[i + 38] = 0x10;
    }
    return zip;
}

}  // namespace

TEST(Arxel, ReportsFilesAndFoldersOnlyWhenAsked)
{
    testsupport::TempDir tmp;
    const std::string path = tmp / "t.zip";
    WriteAll(path, TwoFilesAndAFolder());
    for (bool show : {false, true}) {
        SCOPED_TRACE(show);
        TArxel v;
        v.ShowEmptyDirs = show;
        v.SetFileSpec({"*.*"});
        std::vector<std::string> names;
        std::int32_t totals = -1;
        v.OnRead = [&](TZipCommon* s, std::int32_t, std::int32_t) {
            names.push_back(static_cast<TArxel*>(s)->Entry().name);
        };
        v.OnTotals = [&](TZipCommon*, std::int64_t, std::int64_t, std::int32_t, std::int32_t n) { totals = n; };
        v.SetArchiveFile(path);
        ASSERT_TRUE(v.Activate());
        EXPECT_EQ(names.size(), show ? 3u : 2u);
        EXPECT_EQ(totals, 2);
        EXPECT_EQ(names.back(), "DOCS\\B.TXT");
    }
}

TEST(Arxel, UueNameAndMissingFiles)
{
    testsupport::TempDir tmp;
    const std::string uue = tmp / "n.uue";
    testsupport::WriteFileText(uue, "header\nbegin 644 NODES.ZIP\nM9F]O\n`\nend\n");
    TArxel v;
    v.SetFileSpec({"*.*"});
    TStringList list;
    v.SetArchiveFile(uue);
    v.GetFileList(list);
    EXPECT_EQ(list, TStringList{"NODES.ZIP"});

    std::int32_t code = 0;
    v.OnError = [&](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t c) {
        code = c;
    };
    TStringList none{"kept?"};
    none.clear();
    v.SetArchiveFile(tmp / "missing.zip");
    v.GetFileList(none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(code, 25172);
}

TEST(Arxel, RequiresOnRead)
{
    testsupport::TempDir tmp;
    const std::string path = tmp / "t.zip";
    WriteAll(path, TwoFilesAndAFolder());
    TArxel v;
    std::string ext;
    v.OnError = [&](TZipCommon*, const std::string&, const std::string& e, const std::string&, std::int32_t c) {
        EXPECT_EQ(c, 25270);
        ext = e;
    };
    v.SetArchiveFile(path);
    EXPECT_FALSE(v.Activate());
    EXPECT_EQ(ext, "OnRead");
}
