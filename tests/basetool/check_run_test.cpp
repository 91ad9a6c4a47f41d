#include "basetool/check_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/base_guard.h"
#include "basetool/check_protocol.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "basetool/wwd.h"
#include "platform/ui/box_style.h"
#include "platform/ui/testing.h"
#include "tests/basetool/tool_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using basetool::CheckEnd;
using basetool::ToolText;

class CheckRunTest : public tooltest::GuardedToolTest
{
protected:
    void Load() { ASSERT_EQ(m_wwd.LoadFromFile(BasePath("areas.wwd")), 0); }
    std::vector<std::string> Tags()
    {
        std::vector<std::string> tags;
        for (int i = 0; i < m_wwd.GetCount(); ++i) {
            m_wwd.SelectRecord(i);
            tags.push_back(m_wwd.GetEchoTag() + "/" + m_wwd.GetBaseName());
        }
        return tags;
    }
    int IndexOf(const std::string& tag)
    {
        for (int i = 0; i < m_wwd.GetCount(); ++i) {
            m_wwd.SelectRecord(i);
            if (m_wwd.GetEchoTag() == tag)
                return i;
        }
        return -1;
    }
    void AppendArea(const std::string& tag, const std::string& base_name)
    {
        m_wwd.SelectRecord(0);
        m_wwd.AppendRecord(m_wwd.ReadRecord());
        m_wwd.SetEchoTag(tag);
        m_wwd.SetBaseName(base_name);
    }
    CheckEnd Run(const basetool::CheckOptions& options, std::vector<bool> selected, std::function<void()> pump = {})
    {
        basetool::CheckRunHooks hooks;
        hooks.pump = std::move(pump);
        hooks.refill_list = [this] { ++m_refills; };
        return basetool::RunCheck(m_wwd, m_guard, m_protocol, options, std::move(selected), m_stop, hooks);
    }
    bool Logged(const std::string& utf8) const
    {
        const std::string wanted = ToolText(utf8);
        for (const std::string& l : m_protocol.Lines())
            if (l.find(wanted) != std::string::npos)
                return true;
        return false;
    }
    int CountLogged(const std::string& utf8) const
    {
        const std::string wanted = ToolText(utf8);
        int n = 0;
        for (const std::string& l : m_protocol.Lines())
            n += l.find(wanted) != std::string::npos;
        return n;
    }

    basetool::TWWD m_wwd{m_guard};
    basetool::CheckProtocol m_protocol{[] { return std::string("12:34:56"); }};
    bool m_stop = false;
    int m_refills = 0;
};

TEST_F(CheckRunTest, ALocalmailFirstListGetsNetmailInFrontAndItsOldSecondRecordAtTheEnd)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 1);
    Load();
    m_wwd.DeleteRecord(0, false);
    ui::testing::QueueBoxAnswer(ui::kIdOk);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    EXPECT_EQ(Run({}, {}), CheckEnd::Completed);
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"CheckWarning", "CheckAddNetmail"}));
    // The station's own base names of the two fixed areas; the moved records keep theirs.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"NETMAIL/00000000", "LOCALMAIL/00000001", "RU.TEST/00000003",
                                                "R50.SYSOP/00000002"}));
    EXPECT_TRUE(Logged("Добавлено описание области для NETMAIL"));
    EXPECT_FALSE(m_wwd.Saved());
    EXPECT_EQ(m_refills, 1);
}

TEST_F(CheckRunTest, TheRunOffersABackupOfTheBaseFirstAndLogsIt)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    Load();
    std::vector<std::string> backups;
    basetool::CheckRunHooks hooks;
    hooks.backup = [&](const std::string& folder) {
        backups.push_back(folder);
        return true;
    };
    for (const int answer : {ui::kIdNo, ui::kIdYes}) {
        ui::testing::QueueBoxAnswer(ui::kIdOk);
        ui::testing::QueueBoxAnswer(answer);
        EXPECT_EQ(basetool::RunCheck(m_wwd, m_guard, m_protocol, {}, {}, m_stop, hooks), CheckEnd::Completed);
    }
    EXPECT_EQ(tooltest::ShownBoxes(),
              (std::vector<std::string>{"CheckWarning", "CheckBackupQuestion", "CheckWarning", "CheckBackupQuestion"}));
    EXPECT_EQ(backups, std::vector<std::string>{m_wwd.GetDirectory()});
    EXPECT_EQ(CountLogged("Создание резервной архивной копии всех баз в папке "), 1);
    EXPECT_EQ(CountLogged("Резервная копия создана"), 1);
}

TEST_F(CheckRunTest, RecordsAndFilesAreMatchedAndTheSelectionFollowsTheRecords)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST", "RU.OTHER"}, 2);
    testsupport::WriteFileText(BasePath("notes.mes"), "not an area");
    Load();
    // RU.TEST names a missing file, RU.OTHER's record is gone, RU.GONE has no file anywhere, and two tags come
    // twice: one whole (without regard to case), one only as the start of another.
    m_wwd.SelectRecord(IndexOf("RU.TEST"));
    m_wwd.SetBaseName("00000099");
    m_wwd.DeleteRecord(IndexOf("RU.OTHER"), false);
    AppendArea("RU.GONE", "00000077");
    AppendArea("r50.sysop", "00000002");
    AppendArea("RU", "00000002");
    std::vector<bool> selected(static_cast<std::size_t>(m_wwd.GetCount()), false);
    selected[static_cast<std::size_t>(IndexOf("RU.GONE"))] = true;
    selected[static_cast<std::size_t>(IndexOf("RU.TEST"))] = true;
    ui::testing::QueueBoxAnswer(ui::kIdOk);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    EXPECT_EQ(Run({}, selected), CheckEnd::Completed);
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"CheckWarning", "CheckDeleteArea"}));
    EXPECT_EQ(Tags(),
              (std::vector<std::string>{"NETMAIL/00000000", "LOCALMAIL/00000001", "R50.SYSOP/00000002",
                                        "RU.TEST/00000003", "r50.sysop/00000002", "RU/00000002", "RU.OTHER/00000004"}));
    EXPECT_TRUE(Logged("Ссылка на 00000099 заменена на 00000003"));
    EXPECT_TRUE(Logged("Ошибка!!! Описание области RU.GONE удалено. Для него не найдена база"));
    EXPECT_TRUE(Logged("Добавлено описание области RU.OTHER. Файл 00000004.mes"));
    EXPECT_EQ(CountLogged("Файл notes.mes не является файлом базы писем области"), 1);
    EXPECT_TRUE(Logged("Найдено 5 файлов"));
    // The selected RU.TEST and the found RU.OTHER are rebuilt, nothing else.
    EXPECT_EQ(CountLogged(" проверена"), 2);
    EXPECT_TRUE(Logged("База писем области RU.TEST проверена"));
    EXPECT_TRUE(Logged("База писем области RU.OTHER проверена"));
    EXPECT_EQ(CountLogged("повторно определено"), 1);
    EXPECT_TRUE(Logged("Ошибка!!! Описание области R50.SYSOP повторно определено"));
    EXPECT_EQ(m_protocol.Lines().back(),
              ToolText("12:34:56              после Вашего согласия на сохранение изменений"));
}

TEST_F(CheckRunTest, AStopTakesEffectBeforeTheNextAreaAndLeavesOutTheClosingSteps)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 2);
    Load();
    basetool::CheckOptions options;
    options.check_all = true;
    options.clear_purge = true;
    m_wwd.SelectRecord(0);
    m_wwd.SetCheckMax(true);
    // The stop request comes while the first area is rebuilt.
    EXPECT_EQ(Run(options, {}, [this] { m_stop = m_stop || Logged("Проверяется база писем области NETMAIL"); }),
              CheckEnd::Stopped);
    EXPECT_TRUE(Logged("База писем области NETMAIL проверена"));
    EXPECT_FALSE(Logged("LOCALMAIL проверена"));
    EXPECT_FALSE(Logged("после Вашего согласия"));
    EXPECT_EQ(m_refills, 0);
    m_wwd.SelectRecord(0);
    EXPECT_FALSE(m_wwd.GetCheckMax());
    EXPECT_FALSE(m_wwd.Saved());
    EXPECT_TRUE(Exists("00000000.hdr.bak"));
    EXPECT_FALSE(Exists("00000001.hdr.bak"));
}

TEST(CheckProtocolTest, LinesCarryTheTimeOrTheErrorMarkAndSaveAsText)
{
    basetool::CheckProtocol protocol([] { return std::string("01:02:03"); });
    std::vector<std::string> shown;
    protocol.SetOnLine([&](const std::string& l) { shown.push_back(l); });
    protocol.LogLine("Area");
    protocol.LogLine("");
    protocol.LogError("bad");
    EXPECT_EQ(protocol.Lines(), (std::vector<std::string>{"01:02:03  Area", "01:02:03  ", ToolText("Ошибка!!! bad")}));
    EXPECT_EQ(shown, protocol.Lines());
    testsupport::TempDir dir;
    const std::string file = dir / "protocol.txt";
    ASSERT_TRUE(protocol.SaveTo(file));
    EXPECT_EQ(testsupport::ReadFileText(file), "01:02:03  Area\r\n01:02:03  \r\n" + ToolText("Ошибка!!! bad") + "\r\n");
    EXPECT_FALSE(protocol.SaveTo(dir / "no folder/protocol.txt"));
    EXPECT_EQ(basetool::CheckProtocol::ProposedName(basetool::EncodeDateTime(2026, 3, 7, 10, 0, 0)),
              ToolText("Протокол автоправки базы от 07.03.2026"));
    protocol.Clear();
    EXPECT_TRUE(protocol.Lines().empty());
}

TEST(CheckButtonTest, TheStartButtonTurnsIntoTheStopButtonWhileARunGoes)
{
    EXPECT_STREQ(basetool::CheckButton(false).caption, "&Начать");
    EXPECT_EQ(basetool::CheckButton(false).tag, 0);
    EXPECT_TRUE(basetool::CheckButton(false).exit_enabled);
    EXPECT_STREQ(basetool::CheckButton(true).caption, "Прервать");
    EXPECT_EQ(basetool::CheckButton(true).tag, 1);
    EXPECT_FALSE(basetool::CheckButton(true).exit_enabled);
}

}  // namespace
