// The display filter: its 296-byte record against a writer of literal offsets, the start-up file, and the
// rules that decide which mails the subject list shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/msgbase/mail_header.h"
#include "reader/reading/display_filter.h"
#include "tests/support/temp_dir.h"

namespace {

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

void PutText(std::vector<std::uint8_t>& b, std::size_t at, const std::string& s)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        b[at + i] = static_cast<std::uint8_t>(s[i]);
}

core::MailHeader Mail(std::uint32_t status, const char* from = "Ivan Petrov", const char* subject = "Hello")
{
    core::MailHeader h;
    h.status = status;
    h.from.Set(from);
    h.to.Set("All");
    h.subject.Set(subject);
    return h;
}

reader::DisplayFilter Rule(std::int32_t reader::DisplayFilter::*rule, bool inverse = false)
{
    reader::DisplayFilter f = reader::DisplayFilter::Off();
    f.no_filter = 0;
    f.*rule = 1;
    f.inverse = inverse ? 1 : 0;
    return f;
}

}  // namespace

TEST(DisplayFilter, RecordFieldsSitAtTheirOffsets)
{
    std::vector<std::uint8_t> bytes(296, 0);
    Put32(bytes, 0, 1);   // inverse
    Put32(bytes, 12, 1);  // subject contains
    PutText(bytes, 40, "to text");
    PutText(bytes, 80, "subj?ct");
    PutText(bytes, 120, "from text");
    PutText(bytes, 160, "14");
    Put32(bytes, 204, 1);  // frozen only
    PutText(bytes, 212, "header");
    Put32(bytes, 252, 1);  // show last
    PutText(bytes, 256, "25");
    reader::DisplayFilter f;
    ASSERT_TRUE(f.Read(bytes));
    EXPECT_EQ(f.inverse, 1);
    EXPECT_EQ(f.no_filter, 0);
    EXPECT_EQ(f.subject_contains, 1);
    EXPECT_EQ(f.frozen_only, 1);
    EXPECT_EQ(f.recipient_text.Get(), "to text");
    EXPECT_EQ(f.subject_text.Get(), "subj?ct");
    EXPECT_EQ(f.sender_text.Get(), "from text");
    EXPECT_EQ(f.days_text.Get(), "14");
    EXPECT_EQ(f.header_text.Get(), "header");
    EXPECT_EQ(f.LastMailsLimit(), 25);
    EXPECT_TRUE(f.Active());
    std::vector<std::uint8_t> again(296, 0xEE);
    ASSERT_TRUE(f.Write(again));
    EXPECT_EQ(again, bytes);
    EXPECT_FALSE(f.Read(std::span<const std::uint8_t>(bytes.data(), 295)));
}

TEST(DisplayFilter, StartupFileOfTheRightLengthIsLoadedAnyOtherDeleted)
{
    testsupport::TempDir dir;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::vector<std::uint8_t> bytes(296, 0);
    Put32(bytes, 32, 1);  // unread mails
    testsupport::WriteFileBytes("mfilter.cfg", bytes);
    reader::DisplayFilter f = reader::LoadStartupDisplayFilter();
    EXPECT_TRUE(f.Active());
    EXPECT_EQ(f.unread, 1);

    bytes.push_back(0);
    testsupport::WriteFileBytes("mfilter.cfg", bytes);
    f = reader::LoadStartupDisplayFilter();
    EXPECT_FALSE(f.Active());
    EXPECT_FALSE(std::filesystem::exists("mfilter.cfg"));
    EXPECT_FALSE(reader::LoadStartupDisplayFilter().Active());  // missing: no filter
    std::filesystem::current_path(old);
}

TEST(DisplayFilter, Rules)
{
    using F = reader::DisplayFilter;
    reader::FilterContext context;
    context.now = 1'000'000;
    context.last_call = 800'000;
    core::MailHeader old_mail = Mail(0);
    old_mail.reception_time = 1'000'000 - 3 * 86400;
    core::MailHeader new_mail = Mail(core::kMailRead);
    new_mail.reception_time = 999'000;
    core::MailHeader reply = Mail(0);
    reply.reply_serial = 7;

    reader::DisplayFilter days = Rule(&F::not_older_than);
    days.days_text.Set("2");
    reader::DisplayFilter no_days = Rule(&F::not_older_than);
    reader::DisplayFilter from = Rule(&F::sender_contains);
    from.sender_text.Set("petr?v");
    reader::DisplayFilter header = Rule(&F::header_contains);
    header.header_text.Set("a?c");
    reader::DisplayFilter nothing = F::Off();
    nothing.no_filter = 0;

    struct Case
    {
        const char* what;
        reader::DisplayFilter filter;
        core::MailHeader mail;
        int want;
    };
    const Case cases[] = {
        {"no filter shows a mail", F::Off(), Mail(0), 1},
        {"deleted stays hidden without a filter", F::Off(), Mail(core::kMailDeleted), 0},
        {"deleted stays hidden under any rule", Rule(&F::unread, true), Mail(core::kMailDeleted | core::kMailRead), 0},
        {"unread shows unread", Rule(&F::unread), Mail(0), 1},
        {"unread hides read", Rule(&F::unread), Mail(core::kMailRead), 0},
        {"inverse unread shows only read", Rule(&F::unread, true), Mail(core::kMailRead), 1},
        {"inverse unread hides unread", Rule(&F::unread, true), Mail(0), 0},
        {"marked only", Rule(&F::marked_only), Mail(core::kMailUserMark), 1},
        {"marked only hides the others", Rule(&F::marked_only), Mail(0), 0},
        {"frozen only", Rule(&F::frozen_only), Mail(core::kMailFrozen), 1},
        {"outgoing", Rule(&F::outgoing), Mail(core::kMailToExport), 1},
        {"no replies hides a reply", Rule(&F::no_replies), reply, 0},
        {"no replies shows a first mail", Rule(&F::no_replies), Mail(0), 1},
        {"inverse no replies shows a reply", Rule(&F::no_replies, true), reply, 1},
        {"not older than 2 days hides 3 days", days, old_mail, 0},
        {"not older than 2 days shows today's", days, new_mail, 1},
        {"an empty days text lists nothing", no_days, new_mail, 0},
        {"since the last call", Rule(&F::since_last_call), new_mail, 1},
        {"before the last call", Rule(&F::since_last_call), old_mail, 0},
        {"sender pattern ignores case", from, Mail(0, "Ivan PETROV"), 1},
        {"sender pattern misses", from, Mail(0, "Ivan Sidorov"), 0},
        {"header pattern in the subject", header, Mail(0, "x", "about ABC"), 1},
        {"header pattern nowhere", header, Mail(0, "x", "about it"), 0},
        {"a rule-less active filter shows (inverse hides)", nothing, Mail(0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reader::PassesDisplayFilter(c.filter, c.mail, context), c.want);
    }
    reader::DisplayFilter inverse_days = no_days;
    inverse_days.inverse = 1;
    EXPECT_EQ(reader::PassesDisplayFilter(inverse_days, new_mail, context), 1);  // inverse: every mail
    context.hide_deleted = false;
    EXPECT_EQ(reader::PassesDisplayFilter(F::Off(), Mail(core::kMailDeleted), context), 1);
}
