// The sysop chat: a page that nobody answers, a page the sysop answers on the console, and the chat of the
// two without colours, each line with its writer's name; ESC ends it.
#include "mailer/bbs/bbs_chat.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_user.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "tests/mailer/bbs/bbs_station.h"

namespace {

using bbstest::CallerStep;

class BbsChatTest : public bbstest::BbsStation
{
protected:
    void SetUp() override
    {
        BbsStation::SetUp();
        platform::ui::InitializeUi(platform::ui::BackendKind::Headless);
        platform::ui::testing::Reset();
        mailer::BbsSessionUser u;
        u.full_name = "Bob Caller";
        u.language = "English";
        u.level = 10;
        u.lines_per_page = 24;
        u.seconds_left = 1200;
        u.ansi = false;
        core::CConfigList users;
        users.AddTail(mailer::FormatBbsUserRecord(u, mailer::BbsDateText(std::time(nullptr))));
        ASSERT_EQ(users.SaveList(mailer::kBbsUserFile, 0), 1);
    }
    void Session(std::vector<CallerStep> steps)
    {
        ScriptCaller(std::move(steps));
        EXPECT_EQ(RunSession(m_console), 1);
        EXPECT_EQ(StepsLeft(), 0u) << Heard();
    }
    void Sysop(std::string_view keys)
    {
        for (char c : keys)
            m_console.PushKey({0x1E, static_cast<std::uint8_t>(c), false});
    }

    mailer::BbsConsole m_console;
};

TEST_F(BbsChatTest, APageWithoutAnswerEndsAfter31Seconds)
{
    Session({{"first and last name:", "bob caller\r"},
             {"Your choice:", "p"},
             {"What do you want to talk about with the sysop?", "a question\r"},
             {"The sysop does not answer. Please leave him a mail.", ""},
             {"Your choice:", "g"}});
    // Every five seconds from the start: at 0, 5, ... 30 seconds, two beeps each.
    EXPECT_EQ(platform::ui::testing::BeepCount(), 14);
    // The sysop's console told him how to answer; the caller never saw it.
    EXPECT_EQ(Heard().find("Press C to chat"), std::string::npos);
}

TEST_F(BbsChatTest, TheSysopAnswersAndTheTwoTalkWithoutColours)
{
    Session({{"first and last name:", "bob caller\r"},
             {"Your choice:", "p"},
             {"What do you want to talk about with the sysop?", "a question\r"},
             {"Paging the sysop", "", 20, [this] { Sysop("c"); }},
             {"ESC ends the chat.", "hi\r", 20},
             {"hi", "", 20, [this] { Sysop("yo\r"); }},
             {"Ann Sysop: yo", "\x1b"},
             {"Your choice:", "g"}});
    const std::string heard = HeardRaw();
    // The user record says no colours: nothing but the text reaches the caller after the login.
    const std::size_t chat = heard.find("You are talking with the sysop now.");
    ASSERT_NE(chat, std::string::npos);
    EXPECT_EQ(heard.find('\x1b', chat), std::string::npos) << heard.substr(chat);
    EXPECT_NE(heard.find("Bob Caller: hi", chat), std::string::npos);
    EXPECT_NE(heard.find("Ann Sysop: yo", chat), std::string::npos);
    EXPECT_EQ(platform::ui::testing::BeepCount(), 2);
}

}  // namespace
