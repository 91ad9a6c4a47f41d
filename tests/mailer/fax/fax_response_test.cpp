// The fax modem's responses, class 2 and class 2.0, one table: what each line sets, what it logs, and the lines
// that set nothing.
#include "mailer/fax/fax_response.h"

#include <gtest/gtest.h>

#include "mailer/fax/fax_settings.h"

namespace {

using mailer::FaxResponseState;

TEST(FaxResponse, LinesOfBothClasses)
{
    struct Case
    {
        const char* line;
        const char* log;
        void (*check)(const FaxResponseState&);
    };
    const Case cases[] = {
        // Class 2.
        {"+FCON", "FAX: REMOTE: +FCO", [](const FaxResponseState& s) { EXPECT_TRUE(s.fax_connection); }},
        {"OK", "", [](const FaxResponseState& s) { EXPECT_TRUE(s.ok); }},
        {"ok", "", [](const FaxResponseState& s) { EXPECT_TRUE(s.ok); }},
        {"CONNECT", "", [](const FaxResponseState& s) { EXPECT_TRUE(s.connect); }},
        {"NO CARRIER", "",
         [](const FaxResponseState& s) {
             EXPECT_TRUE(s.error);
             EXPECT_EQ(s.hangup_code, 0);
         }},
        {"ERROR", "",
         [](const FaxResponseState& s) {
             EXPECT_TRUE(s.error);
             EXPECT_EQ(s.hangup_code, 0);
         }},
        {"+FDCS:1,5,0,2,1,0,0,3", "FAX: REMOTE: +FDCS",
         [](const FaxResponseState& s) {
             EXPECT_EQ(s.session, (std::array<int, 8>{1, 5, 0, 2, 1, 0, 0, 3}));
         }},
        {"+FHNG:11", "FAX: REMOTE: +FHNG", [](const FaxResponseState& s) { EXPECT_EQ(s.hangup_code, 11); }},
        {"+FPTS:1", "FAX: REMOTE: +FPTS", [](const FaxResponseState& s) { EXPECT_EQ(s.page_status, 1); }},
        {"+FTSI:\"+49 30 1234\"", "FAX: REMOTE: +FTSI",
         [](const FaxResponseState& s) { EXPECT_EQ(s.remote_id, "\"+49 30 1234\""); }},
        {"+FET:2", "FAX: REMOTE: +FET", [](const FaxResponseState& s) { EXPECT_EQ(s.end_of_page, 2); }},
        // Class 2.0.
        {"+FCO", "FAX: REMOTE: +FCO", [](const FaxResponseState& s) { EXPECT_TRUE(s.fax_connection); }},
        {"+FCS:0,3,0,2,0,0,0,0", "FAX: REMOTE: +FCS",
         [](const FaxResponseState& s) {
             EXPECT_EQ(s.session, (std::array<int, 8>{0, 3, 0, 2, 0, 0, 0, 0}));
         }},
        {"+FHS:00", "FAX: REMOTE: +FHS", [](const FaxResponseState& s) { EXPECT_EQ(s.hangup_code, 0); }},
        {"+FPS:1,0,0,0,0", "FAX: REMOTE: +FPS", [](const FaxResponseState& s) { EXPECT_EQ(s.page_status, 1); }},
        {"+FTI:  0301 2345", "FAX: REMOTE: +FTI",
         [](const FaxResponseState& s) { EXPECT_EQ(s.remote_id, "  0301 2345"); }},
        {"+fet: 0", "FAX: REMOTE: +FET", [](const FaxResponseState& s) { EXPECT_EQ(s.end_of_page, 0); }},
        // A short parameter list sets what it gives; a value that is no number leaves the code as it was.
        {"+FDCS:1,2", "FAX: REMOTE: +FDCS",
         [](const FaxResponseState& s) {
             EXPECT_EQ(s.session, (std::array<int, 8>{1, 2, 0, 0, 0, 0, 0, 0}));
         }},
        {"+FHNG:", "FAX: REMOTE: +FHNG", [](const FaxResponseState& s) { EXPECT_EQ(s.hangup_code, -1); }},
        // Lines no prefix names change nothing.
        {"+FCFR", "",
         [](const FaxResponseState& s) {
             EXPECT_FALSE(s.fax_connection || s.ok || s.connect || s.error);
             EXPECT_EQ(s.hangup_code, -1);
         }},
        {"RING", "", [](const FaxResponseState& s) { EXPECT_FALSE(s.ok || s.connect || s.error); }},
        {"", "", [](const FaxResponseState& s) { EXPECT_EQ(s.page_status, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FaxResponseState state;
        EXPECT_EQ(mailer::ParseFaxResponse(c.line, state), c.log);
        c.check(state);
    }
}

TEST(FaxSettings, ReplyTextAndBaseFolder)
{
    const struct
    {
        const char* reply;
        const char* expected;
    } replies[] = {{"", "+FCON"}, {"-", "+FCON"}, {" - ", "+FCON"}, {"+FCO", "+FCO"}};
    for (const auto& r : replies) {
        core::CConfigList list;
        for (const char* line : {"", r.reply, "-", ""})
            list.AddTail(line);
        mailer::SetFaxSettings(list);
        EXPECT_EQ(mailer::FaxReplyText(), r.expected) << r.reply;
    }
    core::CConfigList list;
    list.INT1 = 1;
    mailer::SetFaxSettings(list);
    EXPECT_TRUE(mailer::FaxFallsBackTo19200());
    mailer::SetFaxSettings({});
    EXPECT_FALSE(mailer::FaxFallsBackTo19200());
}

}  // namespace
