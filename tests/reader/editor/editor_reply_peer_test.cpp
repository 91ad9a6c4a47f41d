// An answer to a mail that crashwrite wrote and our tosser tossed: its REPLY kludge carries the original's
// MSGID, and the reader's thread tree hangs it under the original.

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/mail/reader_marks.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "mailproc/tosser/tosser_run.h"
#include "reader/editor/save_mail.h"
#include "reader/reading/thread_tree.h"
#include "tests/mailproc/tosser/toss_fixture.h"
#include "tests/support/peer.h"

namespace {

class Answerer final : public reader::SaveMailHost
{
public:
    reader::MailDraft draft;
    reader::MailDraft Draft() override { return draft; }
    void SetRecipient(const std::string&, const std::string&) override {}
    void FocusDestination() override {}
};

using tossfix::TossTest;

TEST_F(TossTest, AnAnswerToACrashwriteMailCarriesItsMsgidAndHangsUnderIt)
{
    if (!testsupport::RequirePeer("crashwrite"))
        return;
    testsupport::WriteFileText(m_dir / "body.txt", "A question for the echo\n");
    const auto r = testsupport::RunPeer({"crashwrite", "DIR", Inbound(), "FROMNAME", "Boss Sysop", "FROMADDR",
                                         "2:999/1", "PKTTOADDR", "2:999/1.1", "TONAME", "All", "SUBJECT", "Question",
                                         "AREA", "TEST.ECHO", "ORIGIN", "Boss", "TEXT", "body.txt"},
                                        m_dir.Str());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    mailproc::TossInbound();
    const int area = core::DbFindArea("TEST.ECHO");
    ASSERT_GE(area, 2);
    const auto tossed = Mails("TEST.ECHO");
    ASSERT_EQ(tossed.size(), 1u);
    const std::string original = tossed[0].text;
    const std::size_t at = original.find("\x01MSGID: ");
    ASSERT_NE(at, std::string::npos) << original;
    const std::string msgid = original.substr(at + 8, original.find('\r', at) - at - 8);

    // The reader shows the mail; the editor takes its MSGID for the answer.
    core::CurrentAreaState& current = core::CurrentArea();
    current.area_index = area;
    ASSERT_EQ(core::DbGetAreaByIndex(area, current.area), core::AREADB_OK);
    ASSERT_EQ(core::DbGetHdrByIndex(area, 0, current.header), core::AREADB_OK);
    current.header_number = 0;
    current.mail_shown = true;
    std::string reply_msgid;
    std::uint32_t serial = 0;
    ASSERT_EQ(core::GetCurrentMsgId(reply_msgid, serial), 1);
    Answerer answerer;
    reader::MailDraft& d = answerer.draft;
    d.mode = reader::DraftMode::Reply;
    d.own_address = "2:999/1.1";
    d.from = "Point User";
    d.to = "Boss Sysop";
    d.subject = "RE: Question";
    d.body = "An answer";
    d.reply_argument = reader::ReplyArgument(reply_msgid, current.header);
    d.reply_serial = serial;
    core::CConfigList groups;
    reader::GroupProgress group;
    ASSERT_EQ(reader::SaveMail(answerer, {area, {}, -1}, groups, group), reader::SaveOutcome::Stored);

    const auto mails = Mails("TEST.ECHO");
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(mails[1].text.find("\x01REPLY: " + msgid + "\r"), std::string::npos) << mails[1].text << "|" << msgid;
    std::vector<core::MailHeader> headers{mails[0].header, mails[1].header};
    const std::vector<reader::ThreadLine> order = reader::BuildThreadOrder(headers);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].mail, 0u);
    EXPECT_EQ(order[0].depth, 0);
    EXPECT_EQ(order[1].mail, 1u);
    EXPECT_EQ(order[1].depth, 1);
}

}  // namespace
