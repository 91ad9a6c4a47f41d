#include "core/costs/cost_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "tests/support/temp_dir.h"

namespace {

// An independent writer of one 40-byte record.
std::vector<std::uint8_t> Record(std::uint32_t time, float cost, const char* system)
{
    std::vector<std::uint8_t> bytes(40, 0);
    std::uint32_t cost_bits = 0;
    std::memcpy(&cost_bits, &cost, 4);
    const std::uint32_t words[3] = {time, cost_bits, 1};
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 4; ++i)
            bytes[4 * w + i] = static_cast<std::uint8_t>(words[w] >> (8 * i));
    }
    for (std::size_t i = 0; system[i] && i < 19; ++i)
        bytes[12 + i] = static_cast<std::uint8_t>(system[i]);
    return bytes;
}

class CostLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::WriteFileText(m_dir / "vesk.ini", "");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        m_old_dir = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Path());
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_old_dir);
        core::SetCostLoggingEnabled(false);
    }

    testsupport::TempDir m_dir;
    std::filesystem::path m_old_dir;
};

TEST_F(CostLogTest, OffWritesNothing)
{
    EXPECT_EQ(core::AppendCostRecord(core::CallCostRecord::Make(1, 2.5f, "Node")), 1);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "costs.blg"));
}

TEST_F(CostLogTest, RecordsAreAppendedWhole)
{
    core::SetCostLoggingEnabled(true);
    ASSERT_EQ(core::AppendCostRecord(core::CallCostRecord::Make(0x5F000000, 1.25f, "Boss station")), 1);
    ASSERT_EQ(
        core::AppendCostRecord(core::CallCostRecord::Make(0x5F000100, 0.1f, "A system name of thirty characters")), 1);
    std::vector<std::uint8_t> want = Record(0x5F000000, 1.25f, "Boss station");
    const auto second = Record(0x5F000100, 0.1f, "A system name of thirty characters");  // cut to 19
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_EQ(testsupport::ReadFileBytes(m_dir / "costs.blg"), want);

    core::CallCostRecord back;
    ASSERT_TRUE(core::CallCostRecord::Decode(std::span(second), back));
    EXPECT_EQ(back.SystemText(), "A system name of th");
    EXPECT_FLOAT_EQ(back.cost, 0.1f);
    EXPECT_EQ(back.one, 1);
}

TEST_F(CostLogTest, UnwritableLogLosesTheRecord)
{
    core::SetCostLoggingEnabled(true);
    std::filesystem::create_directory(m_dir / "costs.blg");  // a folder where the file should be
    EXPECT_EQ(core::AppendCostRecord(core::CallCostRecord::Make(1, 1.0f, "x")), 0);
}

TEST_F(CostLogTest, LastCallStampIsReplacedNotGrown)
{
    core::LoadLastCallTime();
    EXPECT_EQ(core::LastCallTime(), 0);  // no file yet
    testsupport::WriteFileBytes(m_dir / "lastcall.idx", {0x78, 0x56, 0x34, 0x12});
    core::LoadLastCallTime();
    EXPECT_EQ(core::LastCallTime(), 0x12345678);

    const auto before = static_cast<std::int32_t>(std::time(nullptr));
    core::WriteLastCallTime();
    core::WriteLastCallTime();
    const auto bytes = testsupport::ReadFileBytes(m_dir / "lastcall.idx");
    ASSERT_EQ(bytes.size(), 4u);
    const std::int32_t stored = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    EXPECT_GE(stored, before);
    EXPECT_EQ(core::LastCallTime(), stored);
    core::LoadLastCallTime();
    EXPECT_EQ(core::LastCallTime(), stored);
}

}  // namespace
