#include "basetool/idle_rules.h"

#include <gtest/gtest.h>

namespace {

using basetool::ActiveWindow;
using basetool::IdleRules;
using basetool::IdleState;
using basetool::MainCommand;

TEST(IdleRulesTest, EnablingFollowsTheActiveWindowTheListTheBufferAndTheGrid)
{
    struct Case
    {
        IdleState state;
        bool header_paste, archive_paste;
        std::optional<bool> main_list_bound, archive_mail_bound;
    };
    const Case cases[] = {
        {{ActiveWindow::Main, 0, 0, 0, true}, false, false, false, std::nullopt},
        {{ActiveWindow::Main, 3, 0, 0, true}, false, false, true, std::nullopt},
        {{ActiveWindow::Main, 3, 2, 0, true}, true, true, true, std::nullopt},
        {{ActiveWindow::Main, 3, 2, 0, false}, true, false, true, std::nullopt},
        // Another window active: the main window's controls keep their state.
        {{ActiveWindow::HeaderEditor, 0, 1, 0, false}, true, false, std::nullopt, std::nullopt},
        {{ActiveWindow::Export, 5, 0, 0, false}, false, false, std::nullopt, std::nullopt},
        // The archive editor's grid counts its header row.
        {{ActiveWindow::ArchiveEditor, 5, 0, 1, true}, false, false, std::nullopt, false},
        {{ActiveWindow::ArchiveEditor, 5, 4, 2, true}, true, true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state.active) * 1000 + c.state.areas * 100 + c.state.buffered_mails * 10 +
                     c.state.archive_rows);
        const basetool::IdleEnabling e = IdleRules(c.state);
        EXPECT_EQ(e.header_editor_paste, c.header_paste);
        EXPECT_EQ(e.archive_editor_paste, c.archive_paste);
        EXPECT_EQ(e.main_list_bound, c.main_list_bound);
        EXPECT_EQ(e.archive_mail_bound, c.archive_mail_bound);
    }
}

TEST(IdleRulesTest, OnlyTheCommandsThatNeedNoListStayEnabledOnAnEmptyList)
{
    std::vector<MainCommand> free_of_list;
    for (const basetool::MainCommandInfo& c : basetool::MainCommands()) {
        EXPECT_TRUE(basetool::MainCommandEnabled(c.command, 1));
        if (basetool::MainCommandEnabled(c.command, 0))
            free_of_list.push_back(c.command);
    }
    EXPECT_EQ(free_of_list,
              (std::vector<MainCommand>{MainCommand::Open, MainCommand::Exit, MainCommand::ArchiveEditor,
                                        MainCommand::Help, MainCommand::HelpContents, MainCommand::About}));
    EXPECT_EQ(basetool::MainCommands().size(), 23u);
    EXPECT_EQ(basetool::HintPanel(ActiveWindow::HeaderEditor), 0);
    EXPECT_EQ(basetool::HintPanel(ActiveWindow::Main), 1);
    EXPECT_EQ(basetool::HintPanel(ActiveWindow::Other), -1);
}

}  // namespace
