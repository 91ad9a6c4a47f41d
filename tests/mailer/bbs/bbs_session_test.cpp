// Whole sessions of a caller on the in-process line: registration, a later login with the password, three
// wrong passwords, the daily time, and what the user file holds afterwards.
#include "mailer/bbs/bbs_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_user.h"
#include "tests/mailer/bbs/bbs_station.h"

namespace {

using bbstest::CallerStep;

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        out.push_back(line.substr(start, tab - start));
    out.push_back(line.substr(start));
    return out;
}

std::string Field(const std::string& line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

const std::vector<CallerStep> kRegistration = {
    {"Please enter your first and last name:", "ann tester\r"},
    {"is not known here. Register as a new user? (Y/N)", "y"},
    {"3 Russian", ""},
    {"Please choose your language:", "1\r"},
    {"Do you want ANSI colours? (Y/N)", "y"},
    // TAB and 0x01 never reach the user file; the words are capitalised.
    {"Your street:", "main street\t\x01 5\r"},
    {"Your town:", "berlin\r"},
    // Only digits and + - / \ are taken.
    {"Your telephone number:", "+49-30/12ab3\r"},
    {"Your modem or fax number:", "\r"},
    {"Lines per page of your screen:", "\b\b30\r"},
    {"Your new password:", "secret\r"},
    {"The same password once more:", "secret\r"},
    {"Your choice:", "g"},
    {"Good bye, Ann Tester!", ""},
};

class BbsSessionTest : public bbstest::BbsStation
{
protected:
    std::vector<std::string> Users()
    {
        core::CConfigList users;
        EXPECT_EQ(users.LoadList(mailer::kBbsUserFile, 0), 1);
        return users.Items();
    }
    int Count(const std::string& line)
    {
        const std::vector<std::string> lines = LogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    std::string Today() { return mailer::BbsDateText(std::time(nullptr)); }
};

TEST_F(BbsSessionTest, RegistersANewUserAndLogsHimInWithThePassword)
{
    ScriptCaller(kRegistration);
    mailer::BbsConsole console;
    EXPECT_EQ(RunSession(console), 1);
    EXPECT_EQ(StepsLeft(), 0u) << Heard();

    std::vector<std::string> users = Users();
    ASSERT_EQ(users.size(), 1u);
    const std::vector<std::string> fields = Fields(users[0]);
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(mailer::BbsPasswordCrc("SECRET")));
    // New users get level 10 and its 20 minutes; the session writes 13 fields.
    EXPECT_EQ(fields, (std::vector<std::string>{"Ann Tester", "English", "10", "", "Main Street 5", "Berlin",
                                                "+49-30/123", "", "30", "1", crc, fields[11], Today()}));
    const int seconds = std::stoi(fields[11]);
    EXPECT_GT(seconds, 20 * 60 - 60);
    EXPECT_LE(seconds, 20 * 60);
    const auto perms = std::filesystem::status(Base(mailer::kBbsUserFile)).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Count("++ user Ann Tester (Sec 10, Grp. )"), 1);
    EXPECT_EQ(Count("++ city Berlin (Tel. +49-30/123)"), 1);
    // The sysop's console followed the caller: the good-bye screen is on it.
    bool seen = false;
    for (int row = 0; row < mailer::kConsoleRows; ++row)
        seen = seen || console.RowText(row).find("Good bye, Ann Tester!") != std::string::npos;
    EXPECT_TRUE(seen);

    ScriptCaller({{"Please enter your first and last name:", "ANN TESTER\r"},
                  {"Your password:", "Secret\r"},
                  {"Your choice:", "G"},
                  {"Good bye, Ann Tester!", ""}});
    mailer::BbsConsole again;
    EXPECT_EQ(RunSession(again), 1);
    EXPECT_EQ(StepsLeft(), 0u) << Heard();
    // The password is echoed as stars and typed in any case.
    EXPECT_NE(Heard().find("******"), std::string::npos);
    EXPECT_EQ(Heard().find("Secret"), std::string::npos);
    EXPECT_EQ(Users().size(), 1u);
    EXPECT_EQ(Count("++ user Ann Tester (Sec 10, Grp. )"), 2);
}

TEST_F(BbsSessionTest, ThreeWrongPasswordsEndTheCall)
{
    core::CConfigList users;
    mailer::BbsSessionUser u;
    u.full_name = "Ann Tester";
    u.language = "English";
    u.level = 10;
    u.lines_per_page = 24;
    u.password_crc = mailer::BbsPasswordCrc("SECRET");
    u.seconds_left = 77;
    const std::string record = mailer::FormatBbsUserRecord(u, Today());
    users.AddTail(record);
    ASSERT_EQ(users.SaveList(mailer::kBbsUserFile, 0), 1);

    std::vector<CallerStep> steps;
    for (int i = 0; i < 3; ++i) {
        steps.push_back({"Please enter your first and last name:", "ann tester\r"});
        steps.push_back({"Your password:", "wrong\r"});
    }
    // A fourth attempt never comes.
    steps.push_back({"Please enter your first and last name:", "ann tester\r"});
    ScriptCaller(steps, false);
    mailer::BbsConsole console;
    EXPECT_EQ(RunSession(console), 1);
    EXPECT_EQ(StepsLeft(), 1u) << Heard();
    EXPECT_EQ(Count("Ann Tester used wrong password !"), 3);
    EXPECT_EQ(Count("Ann Tester: 3 wrong passwords, hanging up"), 1);
    EXPECT_EQ(Users(), std::vector<std::string>{record});
}

TEST_F(BbsSessionTest, TheLoginHasOneTimeBudgetForTheWholeCall)
{
    core::CConfigList users;
    mailer::BbsSessionUser u;
    u.full_name = "Ann Tester";
    u.language = "English";
    u.level = 10;
    u.password_crc = mailer::BbsPasswordCrc("SECRET");
    users.AddTail(mailer::FormatBbsUserRecord(u, Today()));
    ASSERT_EQ(users.SaveList(mailer::kBbsUserFile, 0), 1);
    // Each name takes the caller 250 seconds: the third attempt is past the ten minutes of the whole login.
    ScriptCaller({{"Please enter your first and last name:", "ann tester\r", 250000},
                  {"Your password:", "wrong\r"},
                  {"Please enter your first and last name:", "ann tester\r", 250000},
                  {"Your password:", "wrong\r"},
                  {"Please enter your first and last name:", "ann tester\r", 250000},
                  {"Your password:", "wrong\r"}},
                 false);
    mailer::BbsConsole console;
    EXPECT_EQ(RunSession(console), 1);
    EXPECT_EQ(StepsLeft(), 1u) << Heard();
    EXPECT_NE(Heard().find("Your time for today is used up. Good bye!"), std::string::npos);
    EXPECT_EQ(Count("Ann Tester used wrong password !"), 2);
}

TEST_F(BbsSessionTest, DailyTimeIsGivenOnTheFirstLoginOfADayOnly)
{
    core::CConfigList levels;
    levels.AddTail("10\t20");
    levels.AddTail("100\t60");
    levels.AddTail("20\t30");
    ASSERT_EQ(levels.SaveList(mailer::kBbsLevelFile, 0), 1);
    core::CConfigList users;
    // Yesterday's user of level 50 with nothing left, today's with 90 seconds, one without a password.
    const auto user = [](const char* name, int level, int seconds, const std::string& date) {
        mailer::BbsSessionUser u;
        u.full_name = name;
        u.language = "English";
        u.level = level;
        u.lines_per_page = 24;
        u.seconds_left = seconds;
        return mailer::FormatBbsUserRecord(u, date);
    };
    users.AddTail(user("Old Caller", 50, 0, "01/01/99"));
    users.AddTail(user("Same Day", 50, 900, Today()));
    users.AddTail(user("Low Level", 5, 70, "01/01/99"));
    ASSERT_EQ(users.SaveList(mailer::kBbsUserFile, 0), 1);

    const auto seconds_after_login = [&](const std::string& typed) {
        ScriptCaller({{"Please enter your first and last name:", typed + "\r"}, {"Your choice:", "G"}});
        mailer::BbsConsole console;
        EXPECT_EQ(RunSession(console), 1);
        EXPECT_EQ(StepsLeft(), 0u) << Heard();
        for (const std::string& line : Users()) {
            if (Field(line, 0) == typed)
                return std::stoi(Field(line, 11));
        }
        return -1;
    };
    // The session's own seconds run on: a login costs a few seconds at most.
    const int old_caller = seconds_after_login("Old Caller");
    EXPECT_GT(old_caller, 30 * 60 - 60);
    EXPECT_LE(old_caller, 30 * 60);
    const int same_day = seconds_after_login("Same Day");
    EXPECT_GT(same_day, 900 - 60);
    EXPECT_LE(same_day, 900);
    const int low = seconds_after_login("Low Level");
    EXPECT_LE(low, 70);
    EXPECT_GT(low, 0);
    // Other users keep their order.
    std::vector<std::string> names;
    for (const std::string& line : Users())
        names.push_back(Field(line, 0));
    EXPECT_EQ(names, (std::vector<std::string>{"Old Caller", "Same Day", "Low Level"}));
}

}  // namespace
