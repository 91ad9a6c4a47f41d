// ShowMessage through the window layer without a screen: box kinds and answers by key, the catalog's own
// error boxes, arguments that do not fit, the nodelist reminder, boxes from workers and the remote monitor.
#include "core/catalog/show_message.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "core/catalog/catalog_boxes.h"
#include "core/catalog/remote_box.h"
#include "core/catalog/tcpip_errors.h"
#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/file_helpers.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_worker.h"

namespace ui = platform::ui;

namespace {

const char* const kCatalog = "SECTION USA\r\n"
                             "E_MEM_OUT \"Out of memory.\"\r\n"
                             "FA_LINE \"Line %d is busy.\"\r\n"
                             "FR_LINE \"Retry line?\"\r\n"
                             "FI_LINE \"Ignore line?\"\r\n"
                             "W_NOFSFIM \"No system found.\"\r\n"
                             "DY_GENRESP \"Generate the receipt?\"\r\n"
                             "DN_DELAUTO \"Delete the area %s?\"\r\n"
                             "M_PSAE \"The folder of %s exists.\"\r\n"
                             "E_CANREN \"Cannot rename %s to %s.\"\r\n"
                             "E_BROKEN \"no closing quote\r\n"
                             "E_WRONGNODEL \"The nodelist index is damaged.\"\r\n"
                             "E_CANDCF \"Cannot delete %s.\"\r\n"
                             "E_TCPIP_BIND \"Port taken.\"\r\n"
                             "SECTION GERMANY\r\n"
                             "DN_DELAUTO \"Die Area %s loeschen?\"\r\n";

class ShowMessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        testsupport::WriteFileText(m_dir / "VeskMsg.def", kCatalog);
        core::SetUiLanguage(core::kLangEnglish);
        core::ResetWrongNodelistNotice();
    }
    void TearDown() override
    {
        core::SetRemoteBoxLink(nullptr);
        core::SetUiLanguage(core::kLangEnglish);
        ui::ProcessPendingCalls();
    }

    testsupport::TempDir m_dir;
};

// A monitor link whose records the test sees and answers.
class FakeLink final : public core::RemoteBoxLink
{
public:
    std::int64_t heard = 0;
    std::optional<int> auto_answer;  // answers every box at once when set

    std::int64_t LastHeard() const override { return heard; }
    bool SendBox(std::uint32_t request, unsigned style, std::string_view text) override
    {
        std::lock_guard lock(m_lock);
        m_sent.push_back({request, style, std::string(text)});
        if (auto_answer)
            m_answers[request] = *auto_answer;
        m_changed.notify_all();
        return true;
    }
    std::optional<int> WaitForAnswer(std::uint32_t request, std::chrono::milliseconds wait) override
    {
        std::unique_lock lock(m_lock);
        if (!m_changed.wait_for(lock, wait, [&] { return m_answers.count(request) != 0; }))
            return std::nullopt;
        return m_answers[request];
    }

    struct Sent
    {
        std::uint32_t request;
        unsigned style;
        std::string text;
    };
    Sent WaitForSent(std::size_t n)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_sent.size() >= n; });
        return m_sent[n - 1];
    }
    void Answer(std::uint32_t request, int button)
    {
        std::lock_guard lock(m_lock);
        m_answers[request] = button;
        m_changed.notify_all();
    }
    std::size_t SentCount()
    {
        std::lock_guard lock(m_lock);
        return m_sent.size();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Sent> m_sent;
    std::map<std::uint32_t, int> m_answers;
};

std::int64_t Now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

TEST_F(ShowMessageTest, KeysGiveBoxKindCaptionButtonsAndDefaultAnswer)
{
    struct Case
    {
        const char* key;
        unsigned style;
        const char* caption;
        int enter;
    };
    const Case cases[] = {
        {"E_MEM_OUT", 0x10, "Vesk/Morvane: Error", ui::kIdOk},
        {"FA_LINE", 0x22, "Vesk/Morvane: Error", ui::kIdAbort},
        {"FR_LINE", 0x122, "Vesk/Morvane: Error", ui::kIdRetry},
        {"FI_LINE", 0x222, "Vesk/Morvane: Error", ui::kIdIgnore},
        {"W_NOFSFIM", 0x30, "Vesk/Morvane: Warning", ui::kIdOk},
        {"DY_GENRESP", 0x24, "Vesk/Morvane: Question", ui::kIdYes},
        {"DN_DELAUTO", 0x124, "Vesk/Morvane: Question", ui::kIdNo},  // Enter on a "DN_" question is No
        {"M_PSAE", 0, "Vesk/Morvane: Message", ui::kIdOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ui::testing::ClearBoxLog();
        EXPECT_EQ(core::ShowMessage(c.key, 3, "x"), c.enter);
        const auto log = ui::testing::BoxLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].style, c.style | ui::kMbTaskModal);
        EXPECT_EQ(log[0].caption, c.caption);
    }
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    EXPECT_EQ(core::ShowMessage("DN_DELAUTO", "ECHO"), ui::kIdYes);
    EXPECT_EQ(ui::testing::BoxLog().back().text, "Delete the area ECHO?");
}

TEST_F(ShowMessageTest, TextsFollowTheUiLanguage)
{
    core::SetUiLanguage(core::kLangGerman);
    EXPECT_EQ(core::ShowMessage("DN_DELAUTO", "ECHO"), ui::kIdNo);
    EXPECT_EQ(ui::testing::BoxLog().back().text, "Die Area ECHO loeschen?");
    EXPECT_EQ(ui::testing::BoxLog().back().caption, "Vesk/Morvane: Frage");
}

TEST_F(ShowMessageTest, CatalogFailuresShowTheirOwnBoxAndAnswerZero)
{
    EXPECT_EQ(core::ShowMessage("E_NOT_THERE"), 0);
    EXPECT_EQ(core::ShowMessage("E_BROKEN"), 0);
    core::SetUiLanguage(core::kLangGerman);
    EXPECT_EQ(core::ShowMessage("E_NOT_THERE"), 0);
    std::filesystem::remove(m_dir / "VeskMsg.def");
    core::SetUiLanguage(core::kLangEnglish);
    EXPECT_EQ(core::ShowMessage("E_MEM_OUT"), 0);
    const auto log = ui::testing::BoxLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].text, "'vesk.msg' Entry for Identifier <E_NOT_THERE> not found!");
    EXPECT_EQ(log[1].text, "Error Line wrong for Identifier <E_BROKEN>!");
    EXPECT_EQ(log[2].text, "'VeskMsg.def' Eintrag fuer Identifier <E_NOT_THERE> nicht gefunden!");
    EXPECT_EQ(log[2].caption, "Vesk/Morvane: Fehler");
    EXPECT_EQ(log[3].text, "Errorfile <VeskMsg.def> not found");
    for (const auto& box : log)
        EXPECT_EQ(box.style & ui::kMbButtonMask, ui::kMbOk);
}

TEST_F(ShowMessageTest, ArgumentsThatDoNotFitGiveAnErrorTextInTheSameBox)
{
    EXPECT_EQ(core::ShowMessage("E_CANREN", "only one"), ui::kIdOk);
    const std::string text = ui::testing::BoxLog().back().text;
    EXPECT_NE(text.find("<E_CANREN> does not match its arguments"), std::string::npos);
    EXPECT_NE(text.find("Cannot rename %s to %s."), std::string::npos);
    EXPECT_EQ(core::ShowMessage("E_CANREN", "a", "b"), ui::kIdOk);
    EXPECT_EQ(ui::testing::BoxLog().back().text, "Cannot rename a to b.");
}

TEST_F(ShowMessageTest, WrongNodelistComesOnceAndOnlyWithNodelists)
{
    EXPECT_EQ(core::ShowMessage("E_WRONGNODEL"), 0);  // no nodelist configured
    EXPECT_TRUE(ui::testing::BoxLog().empty());
    core::CConfigList nodelists;
    nodelists.AddTail("NODELIST\t*");
    ASSERT_EQ(nodelists.SaveList("nodelist.cfg", 0), 1);
    const auto old_dir = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Path());
    testsupport::WriteFileText(m_dir / "install.run", "");
    EXPECT_EQ(core::ShowMessage("E_WRONGNODEL"), 0);  // an installation runs
    std::filesystem::remove(m_dir / "install.run");
    EXPECT_EQ(core::ShowMessage("E_WRONGNODEL"), ui::kIdOk);
    EXPECT_EQ(core::ShowMessage("E_WRONGNODEL"), 0);  // once per run
    std::filesystem::current_path(old_dir);
    EXPECT_EQ(ui::testing::BoxLog().size(), 1u);
}

TEST_F(ShowMessageTest, WorkerWaitsUntilTheUiThreadAnswers)
{
    ui::testing::QueueBoxAnswer(ui::kIdRetry);
    std::atomic<int> answer{-1};
    testsupport::UiWorker worker([&] { answer = core::ShowMessage("FA_LINE", 2); });
    ASSERT_TRUE(ui::WaitForPendingCall(std::chrono::seconds(30)));
    EXPECT_EQ(answer.load(), -1);  // blocked until this thread shows the box
    ui::ProcessPendingCalls();
    worker.Join();
    EXPECT_EQ(answer.load(), ui::kIdRetry);
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_EQ(ui::testing::BoxLog()[0].text, "Line 2 is busy.");
    EXPECT_FALSE(ui::testing::BoxLog()[0].on_ui_thread);
}

TEST_F(ShowMessageTest, RemoteMonitorHeardWithinFiveSecondsAnswersTheBox)
{
    ui::Dialog main(ui::DialogTemplate{102, "Vesk/2001", "IDD_MAIN_WINDOW", {0, 0, 100, 100}});
    ui::SetMainWindow(&main);
    FakeLink link;
    link.heard = Now() - 3;  // well within the five seconds, even when a second passes meanwhile
    core::SetRemoteBoxLink(&link);
    std::atomic<int> answer{-1};
    testsupport::UiWorker worker([&] { answer = core::ShowMessage("DY_GENRESP"); });
    const FakeLink::Sent sent = link.WaitForSent(1);
    EXPECT_EQ(sent.style, 0x24u);  // without the task-modal flag
    EXPECT_EQ(sent.text, "Vesk/Morvane: Question\tGenerate the receipt?");
    ASSERT_TRUE(ui::WaitForPendingCall(std::chrono::seconds(30)));
    ui::ProcessPendingCalls();
    EXPECT_EQ(main.Caption(), "Waiting for remote answer");
    link.Answer(sent.request, ui::kIdNo);
    worker.Join();
    ui::ProcessPendingCalls();
    EXPECT_EQ(answer.load(), ui::kIdNo);
    EXPECT_EQ(main.Caption(), "Vesk/2001");
    EXPECT_TRUE(ui::testing::BoxLog().empty());
    ui::SetMainWindow(nullptr);
}

// The user-interface thread waiting for a remote answer keeps the window layer going: its waiting caption shows
// (a worker reads it through the layer), and the answer comes back as from a worker.
TEST_F(ShowMessageTest, RemoteBoxOnTheUiThreadShowsItsWaitingCaption)
{
    ui::Dialog main(ui::DialogTemplate{102, "Vesk/2001", "IDD_MAIN_WINDOW", {0, 0, 100, 100}});
    ui::SetMainWindow(&main);
    FakeLink link;
    link.heard = Now() - 3;
    core::SetRemoteBoxLink(&link);
    core::SetRemoteAnswerTimeout(std::chrono::seconds(10));  // far more than the answer takes
    std::string seen;
    std::optional<int> nested = 1;
    std::atomic<bool> done{false};
    std::thread monitor([&] {
        const FakeLink::Sent sent = link.WaitForSent(1);
        // Carried to the user-interface thread, which is busy waiting for this very answer.
        for (int i = 0; i < 2000 && seen != "Waiting for remote answer"; ++i)
            seen = main.Caption();
        // A box asked by a call run meanwhile cannot wait behind the one out: it is shown locally.
        nested = ui::RunOnUiThread([] { return core::AskRemoteMonitor(0x24, "c", "nested", Now()); });
        link.Answer(sent.request, ui::kIdNo);
        done = true;
    });
    const int answer = core::ShowMessage("DY_GENRESP");
    while (!done) {
        (void)ui::WaitForPendingCall(std::chrono::milliseconds(100));
        ui::ProcessPendingCalls();
    }
    monitor.join();
    ui::ProcessPendingCalls();
    core::SetRemoteAnswerTimeout(core::kRemoteAnswerTimeout);
    EXPECT_EQ(answer, ui::kIdNo);
    EXPECT_EQ(seen, "Waiting for remote answer");
    EXPECT_EQ(nested, std::nullopt);
    EXPECT_EQ(link.SentCount(), 1u);
    EXPECT_EQ(main.Caption(), "Vesk/2001");
    EXPECT_TRUE(ui::testing::BoxLog().empty());
    ui::SetMainWindow(nullptr);
}

TEST_F(ShowMessageTest, HeardCountsInWholeSecondsBelowFive)
{
    FakeLink link;
    link.heard = 1000;
    link.auto_answer = ui::kIdRetry;
    core::SetRemoteBoxLink(&link);
    EXPECT_EQ(core::AskRemoteMonitor(0x122, "caption", "text", 1004), ui::kIdRetry);
    EXPECT_EQ(core::AskRemoteMonitor(0x122, "caption", "text", 1005), std::nullopt);
    EXPECT_EQ(link.SentCount(), 1u);
    // The record's text is "caption TAB text" cut to 99 characters.
    EXPECT_EQ(core::AskRemoteMonitor(0x10, "c", std::string(200, 't'), 1000), ui::kIdRetry);
    EXPECT_EQ(link.WaitForSent(2).text.size(), core::kRemoteTextLength);
    link.heard = 0;
    EXPECT_EQ(core::AskRemoteMonitor(0x10, "c", "never heard", 3), std::nullopt);
}

TEST_F(ShowMessageTest, RemoteMonitorHeardFiveSecondsAgoOrSilentGivesALocalBox)
{
    FakeLink link;
    core::SetRemoteBoxLink(&link);
    link.heard = Now() - 5;
    EXPECT_EQ(core::ShowMessage("DY_GENRESP"), ui::kIdYes);
    EXPECT_EQ(link.SentCount(), 0u);
    EXPECT_EQ(ui::testing::BoxLog().size(), 1u);
    // A monitor that was heard but does not answer: after the time-out the box is shown here.
    core::SetRemoteAnswerTimeout(std::chrono::milliseconds(20));
    link.heard = Now();
    EXPECT_EQ(core::ShowMessage("DN_DELAUTO", "X"), ui::kIdNo);
    EXPECT_EQ(link.SentCount(), 1u);
    EXPECT_EQ(ui::testing::BoxLog().size(), 2u);
    core::SetRemoteAnswerTimeout(core::kRemoteAnswerTimeout);
}

TEST_F(ShowMessageTest, TwoRemoteBoxesAtOnceEachGetTheirOwnAnswer)
{
    FakeLink link;
    link.heard = Now();
    core::SetRemoteBoxLink(&link);
    std::atomic<int> first{-1}, second{-1};
    std::thread a([&] { first = core::ShowMessage("DN_DELAUTO", "FIRST"); });
    std::thread b([&] { second = core::ShowMessage("DN_DELAUTO", "SECOND"); });
    // One box at a time: the second is sent only after the first is answered.
    const FakeLink::Sent one = link.WaitForSent(1);
    link.Answer(one.request, one.text.find("FIRST") != std::string::npos ? ui::kIdYes : ui::kIdNo);
    const FakeLink::Sent two = link.WaitForSent(2);
    EXPECT_NE(one.request, two.request);
    link.Answer(two.request, two.text.find("FIRST") != std::string::npos ? ui::kIdYes : ui::kIdNo);
    a.join();
    b.join();
    EXPECT_EQ(first.load(), ui::kIdYes);
    EXPECT_EQ(second.load(), ui::kIdNo);
}

TEST_F(ShowMessageTest, TcpIpErrorCodesAndFileHelperMessages)
{
    EXPECT_EQ(core::ShowTcpIpError(4), 1);
    EXPECT_EQ(core::ShowTcpIpError(9), 1);
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_EQ(ui::testing::BoxLog()[0].text, "Port taken.");
    // A folder is no file: it cannot be deleted as one, and the helper says so.
    std::filesystem::create_directory(m_dir / "folder.cfg");
    EXPECT_EQ(core::DeleteConfigFile(m_dir / "folder.cfg"), 0);
    EXPECT_EQ(ui::testing::BoxLog().back().text, "Cannot delete " + (m_dir / "folder.cfg") + ".");
}
