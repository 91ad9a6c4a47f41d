// The request server over small file areas: plain names, magics and masks, the FILES.BBS descriptions of the
// reply, passwords, names that would leave a served folder, the per-line limit, and the bounds of the reply and
// of the send list.
#include "mailer/freq/request_server.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mailer/freq/request_file.h"
#include "tests/mailer/freq/request_fixture.h"

namespace {

using freqfix::RequestStation;

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class RequestServer : public RequestStation
{
protected:
    // Runs the server over the inbound; false when it found no request.
    bool Answer(mailer::SendList& list, std::string& result)
    {
        return mailer::ProcessRequests(Inbound(), m_caller, list, result);
    }
};

TEST_F(RequestServer, NamesMagicsAndDescriptionsMakeTheReply)
{
    const std::string area = Area("Area");
    Put(area + "/README.TXT", "readme");
    Put(area + "/noentry.txt", "no entry");
    Put(area + "/FILES.BBS",
        "README.TXT  Read this first\r\n  +second line\r\n   third line\r\nOTHER.ZIP   Something else\r\n");
    Put(Area("nodesc") + "/plain.bin");
    Put(Area("magic") + "/news1.zip");
    Put(Area("secret") + "/hidden.zip");
    SetLists({"news\t" + Area("magic") + "/*.ZIP\t\t", "FILELIST\t" + area + "/FILES.BBS\t\t"},
             {area + "\t\t", Area("nodesc") + "\t\t", Area("secret") + "\tSecret\t"});
    // As ifreq writes it: CR LF lines, the password after a blank and '!'.
    Request("readme.txt\r\nNEWS\r\nFILELIST\r\nfiles.bbs\r\nnoentry.txt\r\nplain.bin\r\nhidden.zip !secret\r\n"
            "hidden.zip\r\n../*\r\n\r\n   \r\n");

    mailer::SendList list;
    std::string result;
    ASSERT_TRUE(Answer(list, result));
    EXPECT_EQ(Sent(list), (std::vector<std::string>{area + "/README.TXT", Area("magic") + "/news1.zip",
                                                    area + "/FILES.BBS", area + "/noentry.txt",
                                                    Area("nodesc") + "/plain.bin", Area("secret") + "/hidden.zip"}));
    EXPECT_EQ(result, "Hello *Peer Sysop* !\r\rThis is the result of your request:\r\r"
                      "README.TXT  Read this first\n\r"
                      "             second line\n\r"
                      "             third line\n\r" +
                          Area("magic") + "/news1.zip*No description available!*\r" +
                          "FILES.BBS    *No description available!*\r"
                          "FILES.BBS     *File not found !*\r"
                          "NOENTRY.TXT  *No description available!*\r" +
                          Area("nodesc") + "/plain.bin*No description available!*\r" + Area("secret") +
                          "/hidden.zip*No description available!*\r"
                          "HIDDEN.ZIP    *File not found !*\r"
                          "../*          *File not found !*\r"
                          "\r--- Vesk Request Processor");
    EXPECT_FALSE(std::filesystem::exists(Inbound() + "/03E70002.REQ"));
    EXPECT_TRUE(Logged("Processing requests ..."));
    EXPECT_TRUE(Logged("Requested README.TXT"));
    EXPECT_TRUE(Logged("=> FILE README.TXT"));
    EXPECT_TRUE(Logged("=> MAGIC " + Area("magic") + "/news1.zip"));
    EXPECT_TRUE(std::filesystem::exists(area + "/README.TXT"));  // served files are never marked for deletion
}

TEST_F(RequestServer, AMaskTakesTenFilesPerServedLine)
{
    for (int i = 1; i <= 25; ++i)
        Put(Area("many") + "/F" + std::to_string(100 + i) + ".ZIP");
    Put(Area("many") + "/FILES.BBS", "F101.ZIP first\r\n");
    // The same folder served twice: each line takes its own ten.
    SetLists({}, {Area("many") + "\t\t", Area("many") + "/\t\t"});
    Request("*.zip\r\n");

    mailer::SendList list;
    std::string result;
    ASSERT_TRUE(Answer(list, result));
    EXPECT_EQ(list.Entries().size(), 20u);
    EXPECT_EQ(Count(result, "\r_Maximum requestcounter for *.ZIP exceeded !_\r\r"), 30u);
    EXPECT_EQ(Count(result, "*No description available!*\r"), 20u - Count(result, "F101.ZIP first\n\r"));
}

TEST_F(RequestServer, PasswordsOfServedFoldersAndMagics)
{
    Put(Area("open") + "/OPEN.ZIP");
    Put(Area("closed") + "/CLOSED.ZIP");
    Put(Area("magic") + "/M.ZIP");
    SetLists({"MAGIC\t" + Area("magic") + "/*.*\tKey\t", "FREE\t" + Area("magic") + "/*.*\t\t"},
             {Area("open") + "\t\t", Area("closed") + "\tSecret\t"});
    struct Case
    {
        const char* line;
        bool served;
    };
    const Case cases[] = {
        {"closed.zip !sEcReT", true},  // the password in another case
        {"closed.zip", false},         // none given
        {"closed.zip !wrong", false},  // a wrong one
        {"closed.zip secret", false},  // a second word without '!' is no password
        {"open.zip", true},            // a folder without a password
        {"open.zip !any", false},      // a password given where none is set
        {"magic !KEY", true},          // a magic's password
        {"magic", false},              // without it
        {"free", true},                // a magic without one
        {"free !x", false},            //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Request(std::string(c.line) + "\r\n");
        mailer::SendList list;
        std::string result;
        ASSERT_TRUE(Answer(list, result));
        EXPECT_EQ(list.Entries().size(), c.served ? 1u : 0u);
        EXPECT_EQ(result.find("*File not found !*") == std::string::npos, c.served);
    }
}

TEST_F(RequestServer, NamesThatWouldLeaveAServedFolderMatchNothing)
{
    Put(Files() + "/passwords.cfg");
    Put(Area("pub") + "/sub/inner.txt");
    Put(Area("pub") + "/FILE.TXT");
    SetLists({"..\t" + Area("pub") + "/*.*\t\t"}, {Area("pub") + "\t\t"});
    const char* names[] = {"../*",          "..\\*",          "../passwords.cfg", "..",
                           "sub/inner.txt", "sub\\inner.txt", "c:FILE.TXT",       "FILE.TXT\x01"};
    std::string absolute = Files() + "/passwords.cfg";
    std::vector<std::string> all(std::begin(names), std::end(names));
    all.push_back(absolute);
    for (const std::string& name : all) {
        SCOPED_TRACE(name);
        Request(name + "\r\n");
        mailer::SendList list;
        std::string result;
        ASSERT_TRUE(Answer(list, result));
        EXPECT_TRUE(list.Empty());
        EXPECT_EQ(Count(result, "*File not found !*\r"), 1u);
        EXPECT_EQ(result.find('\x01'), std::string::npos);  // no control character reaches the mail
    }
}

TEST_F(RequestServer, OneRequestFilePerSessionAndNoneIsNoAnswer)
{
    mailer::SendList list;
    std::string result;
    EXPECT_FALSE(Answer(list, result));
    EXPECT_FALSE(Logged("Processing requests ..."));
    std::filesystem::create_directories(Inbound() + "/folder.req");  // a folder of that name is no request
    EXPECT_FALSE(Answer(list, result));

    Request("A\r\n", "00010001.REQ");
    Request("B\r\n", "00020002.req");
    ASSERT_TRUE(Answer(list, result));
    const bool first_gone = !std::filesystem::exists(Inbound() + "/00010001.REQ");
    const bool second_gone = !std::filesystem::exists(Inbound() + "/00020002.req");
    EXPECT_NE(first_gone, second_gone);
    ASSERT_TRUE(Answer(list, result));
    EXPECT_FALSE(std::filesystem::exists(Inbound() + "/00010001.REQ"));
    EXPECT_FALSE(std::filesystem::exists(Inbound() + "/00020002.req"));
}

TEST_F(RequestServer, TheReplyAndTheSendListStayWithinTheirBounds)
{
    // 40 files with descriptions of 1900 characters: more than the reply holds.
    std::string list_text;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "D" + std::to_string(100 + i) + ".TXT";
        Put(Area("long") + "/" + name);
        list_text += name + " " + std::string(1900, 'x') + "\r\n";
    }
    Put(Area("long") + "/FILES.BBS", list_text);
    // 150 files with names of 100 characters: more than the send list holds.
    std::string requests;
    for (int i = 0; i < 150; ++i) {
        const std::string name = std::string(96, 'n') + std::to_string(1000 + i);
        Put(Area("wide") + "/" + name);
        requests += name + "\r\n";
    }
    SetLists({}, {Area("long") + "\t\t", Area("wide") + "\t\t"});

    for (const std::string& request : {std::string("D1*.TXT\r\nD12*.TXT\r\nD13*.TXT\r\nD*.TXT\r\n"), requests}) {
        Request(request);
        mailer::SendList list;
        std::string result;
        ASSERT_TRUE(Answer(list, result));
        EXPECT_LE(result.size() + 1, mailer::kRequestResultMax);
        std::size_t bytes = 0;
        for (const auto& e : list.Entries())
            bytes += e.path.size() + 1;
        EXPECT_LE(bytes - 1, mailer::kRequestSendListMax);
        EXPECT_EQ(Count(result, "*Result truncated*"), 1u);
        EXPECT_TRUE(result.ends_with("*Result truncated*\r\r--- Vesk Request Processor"));
        EXPECT_GT(list.Entries().size(), 20u);
    }

    // What the session sends of its own does not count against the bound.
    Request("D100.TXT\r\n");
    mailer::SendList list;
    list.Add("/outbound/" + std::string(mailer::kRequestSendListMax, 'o'), true);
    std::string result;
    ASSERT_TRUE(Answer(list, result));
    EXPECT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(result.find("*Result truncated*"), std::string::npos);
}

TEST(RequestFile, LinesAsTheReadBufferTakesThem)
{
    const std::string long_name(250, 'L');
    const auto lines = mailer::ParseRequestFile("  first.zip   !pw  extra\r\n\t\r\nsecond !\nthird.txt word !pw\n" +
                                                long_name + "\nlast");
    std::vector<std::string> got;
    for (const auto& l : lines)
        got.push_back(l.name + "|" + l.password);
    EXPECT_EQ(got, (std::vector<std::string>{"first.zip|pw", "second|", "third.txt|", std::string(199, 'L') + "|",
                                             std::string(51, 'L') + "|", "last|"}));
}

}  // namespace
