#include "core/packers/packer_table.h"

#include "core/settings/profile_settings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace core {
namespace {

class PackerProfile : public testing::Test
{
protected:
    void SetUp() override { SetProfileFileName(m_dir / "vesk.ini"); }
    testsupport::TempDir m_dir;
};

TEST_F(PackerProfile, EmptySectionGivesTheDefaults)
{
    LoadPackerTable(false);
    const PackerRows rows = PackerTable();
    EXPECT_EQ(rows[0].name, "PKZIP");
    EXPECT_EQ(rows[9].name, "SQEEZE");
    EXPECT_TRUE(rows[10].name.empty());
}

TEST_F(PackerProfile, EveryRowOfALongSectionIsLoaded)
{
    // Twenty rows of long commands make a section far longer than a kilobyte; none may be cut off.
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i) {
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02X", 0x10 + i);
        lines.push_back("PACKER" + std::to_string(i) + "\t" + std::string(60, 'p') + " %f %p\t" + std::string(60, 'u') +
                        " %f %p\t" + byte + "\t4B");
    }
    ProfileWriteSectionText(ProfileSection::Packers, BuildProfileSectionText(lines));
    LoadPackerTable(false);
    PackerRows rows = PackerTable();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].name, "PACKER" + std::to_string(i));
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].signature[0], 0x10 + i);
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].signature[1], 0x4B);
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].signature[2], kAnySignatureByte);
    }

    LoadPackerTable(true);  // defaults asked
    EXPECT_EQ(PackerTable()[0].name, "PKZIP");

    SetPackerEntry(3, "MINE\tm %f %p\tu %f %p\t01");
    SetPackerEntry(kPackerRows, "OUTSIDE\t\t");  // a row number outside the table changes nothing
    rows = PackerTable();
    EXPECT_EQ(rows[3].name, "MINE");
    EXPECT_EQ(rows[3].signature[0], 0x01);
}

}  // namespace
}  // namespace core
