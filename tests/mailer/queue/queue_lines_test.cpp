// The outbound queue built from the boss list and the outbound folders, the form of a line that is shown, and
// the queue of the run as the mailer thread and the window share it.
#include "mailer/queue/queue_lines.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mailer/queue/outbound_queue_list.h"
#include "tests/mailer/queue/queue_station.h"

namespace {

namespace fs = std::filesystem;

class QueueLines : public queuefix::QueueStation
{
};

TEST_F(QueueLines, BossesFirstThenFoldersWithTheirKindsEachSystemOnce)
{
    SetBosses({
        {"Boss Station", "2:5020/1", "+7-095-111", "2:5020/1.42", "secret", ""},
        {"Hidden Boss", "2:5020/2", "+7-095-222", "2:5020/2.42", "hush", "1"},
        {"Quiet Boss", "2:5020/3", "+7-095-333", "2:5020/3.7", "", ""},
    });
    m_nodes.systems[{2, 5030, 7, 0}] = {"Seven BBS", "7-095-777"};
    m_nodes.systems[{2, 5030, 8, 0}] = {"Eight", "7-095-888"};
    m_nodes.systems[{2, 5030, 11, 0}] = {"Eleven", "7-095-1111"};
    Put("2_5020_1", "xfer.fls", "/srv/a.zip\r\n");  // the listed boss's folder: no second line
    Put("2_5020_1", "files.req", "NODELIST\r\n");
    Put("2_5020_1", "0000AB01.PKT");
    Put("2_5020_2", "0000AB02.PKT");  // the boss left out of the queue: not by its folder either
    Put("2_5030_7", "files.req", "FILES\r\n");
    Put("2_5030_8", "8F00AA10.we3");                      // a bundle, any case
    Put("2_5030_9", "0000AB03.PKT");                      // no dial data: reported and left out
    Put("2_5030_11", "readme.txt");                       // something waits, but no mail, list or request
    fs::create_directories(Folder("2_5030_10/NETMAIL"));  // empty: removed

    const mailer::QueueBuild build = mailer::BuildQueueLines();

    const std::vector<std::string> want = {
        "\t2:5020/1\tBOSS,TF,FR,MO\tBoss Station\t+7-095-111\tsecret\t2:5020/1.42",
        "\t2:5020/3\tBOSS\tQuiet Boss\t+7-095-333\t\t2:5020/3.7",
        "\t2:5030/11\tFIDO\tEleven\t7-095-1111\t\t2:5020/1.42",
        "\t2:5030/7\tFIDO,FR\tSeven BBS\t7-095-777\t\t2:5020/1.42",
        "\t2:5030/8\tFIDO,MO\tEight\t7-095-888\t\t2:5020/1.42",
    };
    EXPECT_EQ(build.lines, want);
    EXPECT_EQ(build.unknown, std::vector<std::string>{"2:5030/9"});
    EXPECT_FALSE(fs::exists(Folder("2_5030_10")));
    EXPECT_TRUE(fs::exists(Folder("2_5030_9")));  // its files stay
}

TEST_F(QueueLines, TheFirstBossGivesTheOwnAddressEvenWhenLeftOutAndAFolderCanBeThePoint)
{
    SetBosses({{"Old Boss", "2:5020/2", "1", "2:5020/2.42", "", "1"}});
    m_nodes.systems[{2, 5020, 1, 42}] = {"My point", "-"};
    Put("2_5020_1_42", "0000AB01.PKT");
    const mailer::QueueBuild build = mailer::BuildQueueLines();
    EXPECT_EQ(build.lines, std::vector<std::string>{"\t2:5020/1.42\tFIDO,MO\tMy point\t-\t\t2:5020/2.42"});
}

TEST(QueueDisplayLine, ThePasswordIsMaskedAndNothingElseChanges)
{
    struct Case
    {
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        {"OK\t2:5020/1\tBOSS,MO\tBoss\t123\tsecret\t2:5020/1.42",
         "OK\t2:5020/1\tBOSS,MO\tBoss\t123\t********\t2:5020/1.42"},
        {"\t2:5020/1\tBOSS\tBoss\t123\t\t2:5020/1.42", "\t2:5020/1\tBOSS\tBoss\t123\t\t2:5020/1.42"},
        {"\t2:5020/1\tBOSS\tBoss\t123\tpw", "\t2:5020/1\tBOSS\tBoss\t123\t********"},
        {"\t2:5020/1", "\t2:5020/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(mailer::QueueDisplayLine(c.line), c.shown);
    }
}

TEST(OutboundQueueList, MarksSelectionAndRemovalKeepLinesAndFlagsTogether)
{
    mailer::OutboundQueueList queue;
    int changes = 0;
    std::vector<bool> sessions;
    queue.SetWatcher({[&] { ++changes; }, [&](bool on) { sessions.push_back(on); }});
    queue.Assign({"\ta\tBOSS", "\tb\tFIDO", "\tc\tFIDO"});
    queue.SetSelection({2, 0, 7, -1});
    EXPECT_EQ(queue.Selected(), (std::vector<int>{0, 2}));
    queue.SetCallState(2, ">>");
    queue.RemoveLine(0);
    EXPECT_EQ(queue.Lines(), (std::vector<std::string>{"\tb\tFIDO", ">>\tc\tFIDO"}));
    EXPECT_EQ(queue.Selected(), std::vector<int>{1});
    queue.SetCallState(1, "3");
    EXPECT_EQ(queue.Line(1), "3\tc\tFIDO");
    queue.ClearSelectionAndStates();
    EXPECT_EQ(queue.Lines(), (std::vector<std::string>{"\tb\tFIDO", "\tc\tFIDO"}));
    EXPECT_TRUE(queue.Selected().empty());
    queue.SetCallState(5, "x");  // out of range: nothing, no change told
    queue.SetSessionControls(true);
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(sessions, std::vector<bool>{true});
}

}  // namespace
