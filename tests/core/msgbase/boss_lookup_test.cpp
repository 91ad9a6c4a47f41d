#include "core/msgbase/boss_lookup.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/msgbase/area_database.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

// A boss line of 24 TAB fields with the address, own address, echo list and the three dial flags.
std::string BossLine(const std::string& address, const std::string& own, const std::string& echo_list,
                     const std::string& flags20 = "0", const std::string& flags22 = "0",
                     const std::string& flags23 = "0")
{
    std::vector<std::string> f(24, "");
    f[0] = "Boss " + address;
    f[1] = address;
    f[4] = own;
    f[7] = echo_list;
    f[20] = flags20;
    f[22] = flags22;
    f[23] = flags23;
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i)
        line += (i ? "\t" : "") + f[i];
    return line;
}

class Bosses : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        core::CConfigList bosses;
        bosses.AddTail(BossLine("2:5020/1", "2:5020/1.7", "ECHO1.LST", "1", "0", "1"));
        bosses.AddTail(BossLine("2:5030/2", "2:5030/2.9", "echo2.lst"));
        bosses.AddTail(BossLine("2:5040/3", "", ""));
        core::SetBossList(bosses);
        core::CConfigList akas;
        akas.AddTail("2:5020/100");
        akas.AddTail("");
        akas.AddTail("1:1/1");
        core::SetOwnAkaList(akas);
    }
};

TEST_F(Bosses, LinesAndDialSettings)
{
    std::string line;
    EXPECT_EQ(core::GetBossLine(1, line), 1);
    EXPECT_EQ(core::BossLineField(line, 1), "2:5030/2");
    EXPECT_EQ(core::GetBossLine(3, line), 0);
    EXPECT_EQ(core::GetBossLine(-1, line), 0);
    int a = -1, b = -1, c = -1;
    EXPECT_EQ(core::GetBossDialSettings("2:5020/1", a, b, c), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(core::GetBossDialSettings("2:5020/1.0", a, b, c), 0);  // exact comparison
    EXPECT_EQ(a + b + c, 0);
}

TEST_F(Bosses, AreaUplinkGivesItsBossAndOwnAddress)
{
    fixture::Area echo, orphan;
    echo.tag = "AREA.ONE";
    echo.base_name = "00000002";
    echo.uplink = "2:5030/2";
    orphan.tag = "AREA.TWO";
    orphan.base_name = "00000003";
    orphan.uplink = "2:9999/9";
    fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo, orphan}));
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    std::string boss = "x", own = "y";
    EXPECT_EQ(core::GetAreaBossAka(2, boss, own), core::AREADB_OK);
    EXPECT_EQ(boss, "2:5030/2");
    EXPECT_EQ(own, "2:5030/2.9");
    EXPECT_EQ(core::GetAreaBossAka(3, boss, own), core::AREADB_NO_BOSS);
    EXPECT_EQ(boss, "");
    EXPECT_EQ(own, "");
    EXPECT_EQ(core::GetAreaBossAka(9, boss, own), core::AREADB_BAD_INDEX);

    // A new area without an uplink text takes the first boss; with one, the AKA of that boss.
    int index = -1;
    ASSERT_EQ(core::DbGetAreaHandle("AREA.NEW", index, true, nullptr), core::AREADB_OK);
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
    EXPECT_EQ(r.uplink.Get(), "2:5020/1");
    EXPECT_EQ(r.aka.Get(), "2:5020/1.7");
    ASSERT_EQ(core::DbGetAreaHandle("AREA.NEXT", index, true, "2:5030/2"), core::AREADB_OK);
    ASSERT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
    EXPECT_EQ(r.uplink.Get(), "2:5030/2");
    EXPECT_EQ(r.aka.Get(), "2:5030/2.9");
}

TEST_F(Bosses, OwnAkasTable)
{
    struct Case
    {
        const char* given;
        bool all;
        const char* want;
    };
    const Case cases[] = {
        {"", false, "2:5020/1.7 2:5030/2.9"},
        {"", true, "2:5020/1.7 2:5030/2.9 2:5020/100 1:1/1"},
        {"2:5020/1.7", false, "2:5020/1.7 2:5020/100 1:1/1"},
        {"2:5020/1.7", true, "2:5020/1.7 2:5030/2.9 2:5020/100 1:1/1"},
        {"1:1/1", false, "1:1/1 2:5020/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.given) + (c.all ? " all" : ""));
        std::string list = c.given;
        core::AppendOwnAkas(list, c.all);
        EXPECT_EQ(list, c.want);
    }
}

TEST_F(Bosses, EchoDescriptionsFromTheEchoLists)
{
    const std::string util = m_dir / "Util";
    std::filesystem::create_directories(util);
    testsupport::WriteFileText(util + "/echo1.lst", "RU.LINUX,\"Linux talk\"\r\nSU.GENERAL   General  talk  \r\n");
    testsupport::WriteFileText(util + "/ECHO2.LST", "RU.LINUX  second list\nFIDO.TEST\tTest area\n");
    std::string d;
    EXPECT_EQ(core::FindEchoDescription("ru.linux", d), 1);
    EXPECT_EQ(d, "Linux talk");
    EXPECT_EQ(core::FindEchoDescription("SU.GENERAL", d), 1);
    EXPECT_EQ(d, "General  talk");
    EXPECT_EQ(core::FindEchoDescription("FIDO.TEST", d), 1);
    EXPECT_EQ(d, "Test area");
    EXPECT_EQ(core::FindEchoDescription("NO.SUCH", d), 0);
    EXPECT_EQ(d, "");
}

}  // namespace
