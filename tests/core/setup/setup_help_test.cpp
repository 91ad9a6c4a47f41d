// The setup dialogs' Help button and F1 reach the help service with the dialog's own topic.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dialogs/help_topic.h"
#include "core/setup/aka_cfg_dlg.h"
#include "core/setup/area_cfg_dlg.h"
#include "core/setup/area_multiple_dlg.h"
#include "core/setup/boss_cfg_dlg.h"
#include "core/setup/quick_setup_dlg.h"
#include "core/setup/station_cfg_dlg.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/core/setup/setup_fixture.h"

namespace {

namespace ui = platform::ui;

class SetupHelpTest : public setuptest::SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        core::SetHelpTopicHook([this](int topic) { m_topics.push_back(topic); });
    }
    void TearDown() override
    {
        core::SetHelpTopicHook({});
        SetupDialogTest::TearDown();
    }

    // The user clicks Help, presses F1 and leaves with Cancel.
    static void AskForHelp(ui::Dialog& d)
    {
        d.Click(ui::kIdHelp);
        EXPECT_TRUE(d.KeyDown({.key = ui::key::F1}));
        d.Click(ui::kIdCancel);
    }

    std::vector<int> m_topics;
};

TEST_F(SetupHelpTest, HelpAndF1OpenTheDialogsTopic)
{
    struct Case
    {
        const char* key;
        int topic;
        std::function<std::unique_ptr<ui::Dialog>()> make;
    };
    const Case cases[] = {
        {"IDD_QUICK_SETUP", 35, [this] { return std::make_unique<core::CQuickSetupDlg>(m_dir.Str()); }},
        {"IDD_CFG_SYSTEM", 3, [] { return std::make_unique<core::CStationCfgDlg>(); }},
        {"IDD_CFG_BOSS", 4, [] { return std::make_unique<core::CBossCfgDlg>(); }},
        {"IDD_CFG_ADD_AKA", 54, [] { return std::make_unique<core::CAkaCfgDlg>(); }},
        {"IDD_CFG_AREA", 29, [] { return std::make_unique<core::CAreaCfgDlg>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        m_topics.clear();
        ui::testing::ExpectDialog(c.key, AskForHelp);
        EXPECT_EQ(c.make()->DoModal(), ui::kIdCancel);
        EXPECT_EQ(m_topics, (std::vector<int>{c.topic, c.topic}));
    }

    // The multiple change opens from the area dialog, with a topic of its own.
    m_topics.clear();
    ui::testing::ExpectDialog("IDD_CFG_AREA", [](ui::Dialog& d) {
        ui::testing::ExpectDialog("IDD_CFG_AREA_MULTIPLE", AskForHelp);
        d.Click(core::CAreaCfgDlg::kMultiple);
        d.Click(ui::kIdCancel);
    });
    core::CAreaCfgDlg areas;
    EXPECT_EQ(areas.DoModal(), ui::kIdCancel);
    EXPECT_EQ(m_topics, (std::vector<int>{56, 56}));
}

}  // namespace
