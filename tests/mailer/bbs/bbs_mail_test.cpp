// Mail in the BBS: a caller writes the sysop, the mail lands in the BBS's own area and a copy in the
// station's local mail; a mail to nobody known is refused; the sysop reads his mail page by page and deletes it.
#include "mailer/bbs/bbs_mail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/config/config_list.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_access.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_user.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/mailer/bbs/bbs_station.h"

namespace {

using bbstest::CallerStep;

class BbsMailTest : public bbstest::BbsStation
{
protected:
    void SetUp() override
    {
        BbsStation::SetUp();
        core::DbCloseAreas();
        const std::string base = m_dir / "MsgBase";
        std::filesystem::create_directories(base);
        fixture::WriteAreaList(base, fixture::WithFixedAreas());
        char cwd[4096];
        m_old_cwd = getcwd(cwd, sizeof cwd) ? cwd : ".";
        ASSERT_EQ(chdir(m_dir.Str().c_str()), 0);
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        core::CConfigList users;
        // The sysop (Ann Sysop) registered with his last name first.
        users.AddTail(User("Sysop Ann"));
        users.AddTail(User("Bob Caller"));
        users.AddTail(User("Cid Other"));
        ASSERT_EQ(users.SaveList(mailer::kBbsUserFile, 0), 1);
    }
    void TearDown() override
    {
        core::DbCloseAreas();
        (void)chdir(m_old_cwd.c_str());
        BbsStation::TearDown();
    }
    static std::string User(const char* name)
    {
        mailer::BbsSessionUser u;
        u.full_name = name;
        u.language = "English";
        u.level = 10;
        u.lines_per_page = 24;
        u.seconds_left = 1200;
        return mailer::FormatBbsUserRecord(u, mailer::BbsDateText(std::time(nullptr)));
    }
    // The mails of an area with their texts.
    std::vector<std::pair<core::MailHeader, std::string>> Mails(std::string_view tag)
    {
        std::vector<std::pair<core::MailHeader, std::string>> out;
        int area = -1;
        if (core::DbGetAreaHandle(tag, area, false, nullptr) != core::AREADB_OK)
            return out;
        std::vector<core::MailHeader> headers;
        EXPECT_TRUE(core::DbReadAllHeaders(area, headers));
        for (core::MailHeader& h : headers) {
            std::string text;
            EXPECT_EQ(core::DbGetMailText(area, h, text), core::AREADB_OK);
            out.emplace_back(h, text);
        }
        return out;
    }
    void Session(std::vector<CallerStep> steps)
    {
        ScriptCaller(std::move(steps));
        mailer::BbsConsole console;
        EXPECT_EQ(RunSession(console), 1);
        EXPECT_EQ(StepsLeft(), 0u) << Heard();
    }

    std::string m_old_cwd;
};

TEST_F(BbsMailTest, AMailToTheSysopIsKeptAndCopiedToLocalMail)
{
    Session({{"first and last name:", "bob caller\r"},
             // Nobody of that name: refused, nothing stored.
             {"Your choice:", "e"},
             {"Who is the mail for?", "nobody here\r"},
             {"There is no such user here.", ""},
             {"Your choice:", "E"},
             {"Who is the mail for?", "sysop ann\r"},
             {"Subject:", "Hello\tthere\r"},
             {"1  :", "first line\r"},
             {"2  :", "\r"},
             // The CONTINUE key keeps an empty line and goes on.
             {"[C] write on", "c"},
             {"3  :", "after a gap\r"},
             {"4  :", "\r"},
             {"[C] write on", "y"},
             {"Your choice:", "g"}});
    const auto bbs = Mails(core::kBbsAreaTag);
    ASSERT_EQ(bbs.size(), 1u);
    EXPECT_EQ(bbs[0].first.to.Get(), "Sysop Ann");
    EXPECT_EQ(bbs[0].first.from.Get(), "Bob Caller");
    EXPECT_EQ(bbs[0].first.subject.Get(), "Hellothere");
    EXPECT_EQ(bbs[0].second, "first line\r\rafter a gap\r");
    const auto local = Mails("LOCALMAIL");
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].first.to.Get(), "Sysop Ann");
    EXPECT_EQ(local[0].second, "CarbonCopy from area $BBSMAILS$\rfirst line\r\rafter a gap\r");
}

TEST_F(BbsMailTest, MailToOtherUsersStaysInTheBbsArea)
{
    Session({{"first and last name:", "bob caller\r"},
             {"Your choice:", "e"},
             {"Who is the mail for?", "cid other\r"},
             {"Subject:", "For you\r"},
             {"1  :", "hi\r"},
             {"2  :", "\r"},
             {"[C] write on", "y"},
             {"Your choice:", "g"}});
    EXPECT_EQ(Mails(core::kBbsAreaTag).size(), 1u);
    EXPECT_EQ(Mails("LOCALMAIL").size(), 0u);
}

TEST_F(BbsMailTest, TheUserReadsHisMailPageByPageAndDeletesIt)
{
    int area = -1;
    ASSERT_EQ(core::DbGetAreaHandle(core::kBbsAreaTag, area, true, "0:0/0.0"), core::AREADB_OK);
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += "line " + std::to_string(i) + "\r";
    core::MailHeader mine, other;
    mine.to.Set("Sysop Ann");
    mine.from.Set("Bob Caller");
    mine.subject.Set("Thirty lines");
    other = mine;
    other.to.Set("Bob Caller");
    other.subject.Set("Not for Ann");
    ASSERT_EQ(core::DbAddMail(area, mine, text), core::AREADB_OK);
    ASSERT_EQ(core::DbAddMail(area, other, "hidden\r"), core::AREADB_OK);

    Session({{"first and last name:", "sysop ann\r"},
             {"There is mail for you. Read it now? (Y/N)", "y"},
             {"-- more, press a key --", " "},
             {"Delete this mail? (Y/N)", "y"},
             {"Your choice:", "g"}});
    const std::string heard = Heard();
    const std::size_t more = heard.find("-- more, press a key --");
    ASSERT_NE(more, std::string::npos);
    EXPECT_EQ(more, heard.rfind("-- more, press a key --"));
    // 19 text lines fit the first page of 24 under the four header lines.
    EXPECT_NE(heard.rfind("line 19\n", more), std::string::npos);
    EXPECT_EQ(heard.find("line 20\n"), heard.find("line 20\n", more));
    EXPECT_EQ(heard.find("hidden"), std::string::npos);
    EXPECT_EQ(heard.find("Not for Ann"), std::string::npos);
    const auto mails = Mails(core::kBbsAreaTag);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(mails[0].first.status & core::kMailDeleted, 0u);
    EXPECT_EQ(mails[1].first.status & core::kMailDeleted, 0u);

    // A deleted mail is not offered again.
    Session({{"first and last name:", "sysop ann\r"}, {"Your choice:", "g"}});
    EXPECT_EQ(Heard().find("There is mail for you"), std::string::npos);
}

TEST(BbsMailLines, ColoursOfKludgesOriginsTearLinesAndQuotes)
{
    struct Case
    {
        const char* line;
        int code;
        int second;
    };
    const Case cases[] = {
        {"plain text", 37, -1},
        {"\x01MSGID: 2:5020/1 1", 30, 1},
        {" * Origin: here (2:5020/1)", 35, 1},
        {"--- Vesk", 35, -1},
        {"AB> quoted", 33, 1},
        {"     > not a quote", 37, -1},
        {"--> quoted tear", 33, 1},
    };
    for (const Case& c : cases) {
        const mailer::BbsLineColour colour = mailer::BbsMailLineColour(c.line);
        EXPECT_EQ(colour.code, c.code) << c.line;
        EXPECT_EQ(colour.second, c.second) << c.line;
    }
}

}  // namespace
