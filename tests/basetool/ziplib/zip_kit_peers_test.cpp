// Archives of the zip kit against the real programs: what we write they test and extract, what they write
// we extract.
#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/ziplib/zip_kit.h"
#include "tests/basetool/ziplib/ziplib_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

using namespace basetool::ziplib;
using namespace ziplibtest;
namespace fs = std::filesystem;

namespace {

Files SampleFiles()
{
    return {
        {"00000001.mes", archive_test::MailText(200000, 1)},
        {"00000001.hdr", archive_test::RandomBytes(5000, 2)},
        {"areas.wwd", archive_test::MailText(700, 3)},
        {"empty.txt", {}},
        {"sub/deeper/note.txt", archive_test::Text("a line\r\nanother line\r\n")},
    };
}

}  // namespace

TEST(ZipKitPeers, OurArchivesAreReadByThePeersInEveryMethodAndLevel)
{
    struct Case
    {
        const char* name;
        TQbZipSupportedMethod method;
        TQbZipDeflationOption level;
        std::string password;
    };
    const Case cases[] = {
        {"stored", TQbZipSupportedMethod::smStored, TQbZipDeflationOption::doNormal, ""},
        {"deflated normal", TQbZipSupportedMethod::smDeflated, TQbZipDeflationOption::doNormal, ""},
        {"deflated maximum", TQbZipSupportedMethod::smDeflated, TQbZipDeflationOption::doMaximum, ""},
        {"deflated fast", TQbZipSupportedMethod::smDeflated, TQbZipDeflationOption::doFast, ""},
        {"deflated super fast", TQbZipSupportedMethod::smDeflated, TQbZipDeflationOption::doSuperFast, ""},
        {"best method", TQbZipSupportedMethod::smBestMethod, TQbZipDeflationOption::doNormal, ""},
        {"encrypted", TQbZipSupportedMethod::smBestMethod, TQbZipDeflationOption::doFast, "s3cret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const Files files = SampleFiles();
        TQbZipKit kit;
        kit.SetCompressionMethodToUse(c.method);
        kit.SetDeflationOption(c.level);
        kit.SetPassword(c.password);
        ZipFolder(kit, dir / "out.zip", dir / "src", files);
        archive_test::ExpectPeersExtract(dir / "out.zip", files, c.password);
        EXPECT_EQ(UnzipWithKit(dir / "out.zip", dir / "back", c.password), files);
    }
}
