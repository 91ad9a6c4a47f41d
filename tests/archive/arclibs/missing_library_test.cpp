// Without our outside libraries beside libtrelbox.so, RAR, ACE and cabinet archives give the missing library's
// code, so the station runs its external unpacker instead, and nothing is extracted.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/archive/arclibs/outside_fixtures.h"
#include "tests/archive/support/ace_test_writer.h"
#include "tests/archive/support/cab_test_writer.h"
#include "tests/archive/support/rar_test_writer.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(MissingOutsideLibrary, EachFormatGivesTheMissingLibraryCode)
{
    testsupport::TempDir dir;
    const archivetest::UnPackFn unpack = outsidetest::LoadLoneUnPack(dir / "alone");
    ASSERT_NE(unpack, nullptr);
    const std::vector<std::uint8_t> data = {'p', 'a', 'c', 'k', 'e', 't'};
    testsupport::WriteFileBytes(dir / "a.rar", archivetest::WriteTestRar({{"A.PKT", data}}).front());
    testsupport::WriteFileBytes(dir / "a.ace", archivetest::WriteTestAce({{"A.PKT", data}}));
    testsupport::WriteFileBytes(dir / "a.cab", archivetest::WriteTestCab({{"A.PKT", data}}).front());
    for (const char* archive : {"a.rar", "a.ace", "a.cab"}) {
        SCOPED_TRACE(archive);
        const std::string out = dir / (std::string(archive) + ".out");
        EXPECT_EQ(unpack((dir / archive).c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 24);
        EXPECT_TRUE(outsidetest::TreeOf(out).empty());
    }
}

}  // namespace
