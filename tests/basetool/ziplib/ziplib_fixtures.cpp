#include "tests/basetool/ziplib/ziplib_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/ziplib/qb_files.h"
#include "tests/support/peer.h"

namespace ziplibtest {

namespace fs = std::filesystem;
using namespace basetool::ziplib;

void SetUpKit(TQbZipKit& kit, const std::string& base)
{
    kit.SetBaseDirectory(base);
    kit.SetStoreOptions({TQbStoreOption::soStripDrive, TQbStoreOption::soRemoveDots, TQbStoreOption::soRecurse});
    kit.SetExtractOptions({TQbExtractOption::eoCreateDirs, TQbExtractOption::eoRestorePath});
}

void ZipFolder(TQbZipKit& kit, const std::string& zip, const std::string& base, const Files& files)
{
    archive_test::WriteFiles(base, files);
    SetUpKit(kit, base);
    kit.SetFileName(zip);
    kit.SetBaseDirectory(base);
    kit.AddFiles("*.*", faAnyFile & ~faDirectory);
    kit.CloseArchive();
}

Files UnzipWithKit(const std::string& zip, const std::string& into, const std::string& password)
{
    fs::create_directories(into);
    TQbZipKit kit;
    SetUpKit(kit, into);
    kit.SetPassword(password);
    kit.OnProcessItemFailure = [](TObject*, TQbArchiveItem* item, TQbProcessType, TQbErrorClass c, std::int32_t code) {
        ADD_FAILURE() << "entry " << item->GetFileName() << " failed: class " << static_cast<int>(c) << " code "
                      << code;
    };
    kit.SetFileName(zip);
    EXPECT_EQ(kit.ExtractFiles("*.*"), 0) << zip;
    kit.CloseArchive();
    return archive_test::ReadTree(into);
}

std::string RunOk(const std::vector<std::string>& argv, const std::string& cwd, const std::string& input)
{
    const auto r = testsupport::RunPeer(argv, cwd, input);
    EXPECT_EQ(r.exit_code, 0) << argv[0] << (argv.size() > 1 ? " " + argv[1] : "") << ": " << r.output;
    return r.output;
}

}  // namespace ziplibtest
