#include "core/config/defaults_file.h"

#include <gtest/gtest.h>

#include <map>

#include "core/config/config_list.h"
#include "tests/core/config/list_folder.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ReadFileText;
using testsupport::WriteFileText;

// An independent writer of one 256-byte record.
std::string Record(const std::string& name, const std::string& data, std::uint32_t length)
{
    std::string r(256, '\0');
    r.replace(0, name.size(), name);
    for (int i = 0; i < 4; ++i)
        r[20 + static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    r.replace(24, data.size(), data);
    return r;
}

std::string Le32(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

TEST(DefaultsFile, MissingListIsRestoredAndLoaded)
{
    testlists::ListFolder folder;
    // A current-form list of two items, saved at time 1000 with INT1 = 1.
    const std::string adrbook = Le32(0x54635461) + Le32(2) + Le32(1) + Le32(0) + Le32(1000) + Le32(0) + Le32(0) +
                                Le32(0) + Le32(0) + "Sysop\t2:5020/1\t\t\nGate\t2:5020/2\t\t\n";
    WriteFileText(folder.Base("defaults.dat"),
                  Record("OTHER.CFG", "junk", 4) +
                      Record("ADRBOOK.CFG", adrbook, static_cast<std::uint32_t>(adrbook.size())) + "partial record");
    core::CConfigList list;
    ASSERT_EQ(list.LoadList("adrbook.cfg", 0), 1);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"Sysop\t2:5020/1\t\t", "Gate\t2:5020/2\t\t"}));
    EXPECT_EQ(list.INT1, 1);
    EXPECT_EQ(ReadFileText(folder.Base("adrbook.cfg")), adrbook);  // the file itself is back

    EXPECT_EQ(list.LoadList("nosuch.cfg", 0), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Base("nosuch.cfg")));
}

TEST(DefaultsFile, DamagedRecordsArePassedOver)
{
    std::string data;
    const std::string no_nul = Record(std::string(20, 'A'), "x", 1);
    const std::string too_long = Record("b.cfg", "x", 233);
    const std::string good = Record("b.cfg", "exact", 5);
    EXPECT_FALSE(core::FindDefaultRecord(no_nul + too_long, "b.cfg", data));
    ASSERT_TRUE(core::FindDefaultRecord(no_nul + too_long + good, "B.CFG", data));
    EXPECT_EQ(data, "exact");
    EXPECT_EQ(core::EncodeDefaultRecord("b.cfg", "exact"), good);
}

// The shipped archive, read by a reader of the test's own.
TEST(DefaultsFile, ShippedArchiveIsWellFormed)
{
    const std::string archive = ReadFileText(testsupport::SourceDir() + "/data/defaults.dat");
    ASSERT_FALSE(archive.empty());
    ASSERT_EQ(archive.size() % 256, 0u);
    std::map<std::string, std::string> records;
    for (std::size_t at = 0; at < archive.size(); at += 256) {
        const std::string name = archive.substr(at, 20).c_str();
        ASSERT_LT(name.size(), 20u);
        const auto* b = reinterpret_cast<const unsigned char*>(archive.data() + at + 20);
        const std::uint32_t length = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        ASSERT_LE(length, 232u) << name;
        records[name] = archive.substr(at + 24, length);
    }
    ASSERT_EQ(records.count("areadef.cfg"), 1u);
    EXPECT_EQ(records["areadef.cfg"].size(), 62u);
    // A modem record (968 bytes) does not fit a default record: none is shipped, so no half record is made.
    EXPECT_EQ(records.count("modem.cfg"), 0u);

    // The build puts the archive beside the program, where a station without its own finds it.
    testlists::ListFolder folder;
    ASSERT_EQ(core::RestoreDefaultFile("areadef.cfg", folder.Data("areadef.cfg")), 1);
    EXPECT_EQ(ReadFileText(folder.Data("areadef.cfg")), records["areadef.cfg"]);
}

}  // namespace
