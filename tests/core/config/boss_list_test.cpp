#include "core/config/boss_list.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/settings/profile_settings.h"
#include "tests/core/config/list_folder.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(BossList, ProfileKeysAsConfigListLines)
{
    testlists::ListFolder folder;
    testsupport::WriteFileText(folder.Data("vesk.ini"), "[Bosses]\nBoss0=2:5020/1;Boss;pw\nBoss1=2:5020/2;Other\n"
                                                        "Boss3=2:5020/3;Behind a gap\n");
    core::CConfigList list;
    list.AddTail("stale");
    list.INT1 = 7;
    core::LoadBossList(list);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"2:5020/1\tBoss\tpw", "2:5020/2\tOther"}));
    EXPECT_EQ(list.INT1, 7);  // only the items are replaced

    list.RemoveItem(0);
    core::ProfileClearSection(core::ProfileSection::Bosses);
    core::SaveBossList(list);
    EXPECT_EQ(testsupport::ReadFileText(folder.Data("vesk.ini")), "[Bosses]\nBoss0=2:5020/2;Other\n");
}

}  // namespace
