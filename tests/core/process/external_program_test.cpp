#include "core/process/external_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SetBaseDirectory, EntersTheBaseFolder)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "Base");
    testsupport::WriteFileText(dir / "vesk.ini", "[Common]\nBasePath=" + dir / "BASE" + "\n");
    core::SetProfileFileName(dir / "vesk.ini");
    core::LoadBasePaths(dir.Str());
    const auto before = std::filesystem::current_path();
    EXPECT_EQ(core::SetBaseDirectory(), 1);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.Path() / "Base"));

    testsupport::WriteFileText(dir / "vesk.ini", "[Common]\nBasePath=" + dir / "gone" + "\n");
    core::LoadBasePaths(dir.Str());
    EXPECT_EQ(core::SetBaseDirectory(), 0);
    std::filesystem::current_path(before);
}

}  // namespace
