#include "basetool/tool_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/basetool/tool_test_support.h"
#include "tests/support/peer.h"

namespace {

using namespace basetool;

class ToolSettingsTest : public tooltest::ToolTest
{
protected:
    std::string Crudini(const std::string& section, const std::string& key) const
    {
        const auto r = testsupport::RunPeer({"crudini", "--get", IniFile(), section, key});
        return r.exit_code == 0 ? r.output.substr(0, r.output.find('\n')) : "(missing)";
    }
};

TEST_F(ToolSettingsTest, TheDefaultsAsAnotherReaderSeesThem)
{
    if (!testsupport::RequirePeer("crudini"))
        return;
    std::filesystem::create_directories(Paths().config_folder);
    const ToolIni ini(IniFile());
    EXPECT_EQ(ini.StoredVersion(), "0.0");
    ASSERT_TRUE(ini.WriteAtClose(ToolIni::Defaults(Paths()), "1.12"));
    const std::string station = Paths().home + "/vesk";
    const std::pair<std::pair<const char*, const char*>, std::string> expected[] = {
        {{"Version", "Number"}, "1.12"},
        {{"Main", "path2export"}, station},
        {{"Main", "path2import"}, station},
        {{"Main", "path2zvmf"}, station},
        {{"Main", "lastedit"}, station + "/msgbase/areas.wwd"},
        {{"Main", "path2base"}, ""},
        {{"msgtextviewFontwin", "Name"}, "Courier New"},
        {{"msgtextviewFontwin", "Color"}, "-2147483640"},  // 0x80000008, the window text colour
        {{"msgtextviewFontdos", "Name"}, "Terminal"},
        {{"msglistviewFont", "Charset"}, "255"},
        {{"zvmfmsgtextviewFontwin", "Charset"}, "204"},
        {{"zvmfmsglistviewFont", "Height"}, "-11"},
        {{"ZVMFOrigin", "Color"}, "16711680"},
        {{"ZVMFOrigin", "Style"}, "1"},
        {{"ZVMFCludge", "Color"}, "12632256"},
        {{"ZVMFOdd", "Color"}, "8421376"},
        {{"ZVMFEven", "Color"}, "32768"},
        {{"ZVMFTear", "Color"}, "8388736"},
        {{"ZVMFTear", "Style"}, "8"},
        {{"ZVMFTear", "Size"}, "9"},
        // A window gives its own design values; none was shown.
        {{"form1", "top"}, "(missing)"},
    };
    for (const auto& [where, value] : expected) {
        SCOPED_TRACE(std::string(where.first) + "/" + where.second);
        EXPECT_EQ(Crudini(where.first, where.second), value);
    }
    EXPECT_EQ(ini.StoredVersion(), "1.12");
}

TEST_F(ToolSettingsTest, WhatIsWrittenIsReadBackWithoutRegardToCase)
{
    std::filesystem::create_directories(Paths().config_folder);
    testsupport::WriteFileText(IniFile(), "[MAIN]\nLASTEDIT=/base/areas.wwd\nPath2Export=/export\n"
                                          "[FORM2]\nTop=5\nMemo1_Color=255\n[Form6]\nwidth=300\n"
                                          "[registry]\nwasassotiated=1\n[ZVMFODD]\nname=Mono\nstyle=3\n");
    const ToolIni ini(IniFile());
    ToolSettings s = ini.Read(Paths());
    EXPECT_EQ(s.lastedit, "/base/areas.wwd");
    EXPECT_EQ(s.path2export, "/export");
    EXPECT_EQ(s.path2import, Paths().home + "/vesk");
    EXPECT_TRUE(s.was_associated);
    EXPECT_EQ(s.fonts[8].name, "Mono");
    EXPECT_EQ(s.fonts[8].style, 3);
    EXPECT_EQ(s.fonts[8].color, 0x808000);
    EXPECT_EQ(s.windows["form2"]["top"], 5);
    EXPECT_EQ(s.windows["form2"]["memo1_color"], 255);
    EXPECT_EQ(s.windows["form6"].count("width"), 0u);  // written at close, never read

    s.fonts[0].name = "DejaVu Sans Mono";
    s.fonts[0].style = 6;
    s.windows["form1"]["left"] = 40;
    s.path2base = "/base/";
    ASSERT_TRUE(ini.WriteAtClose(s, "1.12"));
    const ToolSettings back = ini.Read(Paths());
    EXPECT_EQ(back.fonts, s.fonts);
    EXPECT_EQ(back.lastedit, s.lastedit);
    EXPECT_EQ(back.windows.at("form1").at("left"), 40);
    EXPECT_EQ(back.windows.at("form2").at("top"), 5);
    EXPECT_EQ(back.path2base, "");  // not read: the open dialog's folder comes from the list opened
}

}  // namespace
