#include "app/command_line.h"
#include "app/subject_share_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"

namespace {

TEST(ChooseDataDirectory, Cases)
{
    struct Case
    {
        std::vector<std::string> words;
        const char* want;
    };
    const Case cases[] = {
        {{"-d", "/srv/fido"}, "/srv/fido"},
        {{"-d/srv/fido"}, "/srv/fido"},  // written directly behind the switch
        {{"-dl2"}, "/home/u/vesk"},      // the diagnostic switch is no data directory
        {{"-dl2", "-d", "/srv/fido"}, "/srv/fido"},
        {{"-d", "x"}, "/home/u/vesk"},  // one character: the default folder
        {{"-dx"}, "/home/u/vesk"},
        {{"-d"}, "/home/u/vesk"},
        {{}, "/home/u/vesk"},
        {{"/d", "/srv/fido"}, "/srv/fido"},
        {{"/d", "/srv/a", "-d", "/srv/b"}, "/srv/b"},         // "-d" is looked for first
        {{"-s", "/home/u/work-dir/x.vks"}, "/home/u/vesk"},   // "-d" inside a word is no switch
        {{"-s", "/data/x.vks", "nosplash"}, "/home/u/vesk"},  // nor is a path that begins with "/d"
        {{"-s", "c:\\work-dir\\x.vks", "-d", "/srv/fido"}, "/srv/fido"},
        {{"-d", "fido"}, "/home/u/fido"},  // relative to where the program was started
        {{"nosplash", "-d", "/srv/my fido", "-recycle"}, "/srv/my fido"},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& w : c.words)
            trace += "[" + w + "]";
        SCOPED_TRACE(trace);
        EXPECT_EQ(app::ChooseDataDirectory(c.words, "/home/u/vesk", "/home/u"), c.want);
    }
}

TEST(DefaultDataDirectory, VeskInTheHomeFolder)
{
    const char* old = std::getenv("HOME");
    const std::string saved = old ? old : "";
    setenv("HOME", "/home/ivan", 1);
    EXPECT_EQ(app::DefaultDataDirectory(), "/home/ivan/vesk");
    if (old)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(HasInitSwitch, WholeWordsOnly)
{
    EXPECT_TRUE(app::HasInitSwitch({"-init"}));
    EXPECT_TRUE(app::HasInitSwitch({"-d", "/srv", "/init"}));
    EXPECT_FALSE(app::HasInitSwitch({"-initial"}));
    EXPECT_FALSE(app::HasInitSwitch({"-d", "/srv/-init"}));
    EXPECT_FALSE(app::HasInitSwitch({}));
}

TEST(SubjectShareCommands, MoveTheCheckMarkAndSetTheShare)
{
    namespace ui = platform::ui;
    ASSERT_TRUE(ui::InitializeUi(ui::BackendKind::Headless));
    ui::Dialog window(ui::DialogTemplate{0, "Main", "IDD_TEST_MAIN", {0, 0, 100, 100}});
    ui::MenuTemplate menu;
    ui::MenuItem popup;
    popup.text = "&Split";
    for (const auto& c : app::kSubjectShareCommands)
        popup.items.push_back(ui::MenuItem{c.command_id, std::to_string(c.percent) + "%", 0, {}});
    menu.items.push_back(popup);
    window.SetMenu(menu);
    window.CheckMenuItem(32781, true);

    int share = 0;
    EXPECT_TRUE(app::OnSubjectShareCommand(32779, window, [&](int percent) { share = percent; }));
    EXPECT_EQ(share, 20);
    for (const auto& c : app::kSubjectShareCommands)
        EXPECT_EQ(window.MenuBar()->IsChecked(c.command_id), c.command_id == 32779) << c.command_id;
    EXPECT_TRUE(app::OnSubjectShareCommand(32787, window, [&](int percent) { share = percent; }));
    EXPECT_EQ(share, 100);
    // 32778 lies between the ids and is no share command.
    EXPECT_FALSE(app::OnSubjectShareCommand(32778, window, [&](int percent) { share = percent; }));
    EXPECT_EQ(share, 100);
    EXPECT_EQ(app::SubjectSharePercent(32777), 10);
    EXPECT_FALSE(app::SubjectSharePercent(1568).has_value());
}

}  // namespace
