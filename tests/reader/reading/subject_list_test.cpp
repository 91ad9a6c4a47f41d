// The subject list of an area: its lines flat and threaded, the status letters beside them, the reading
// positions that choose the first mail, and the thread tree of the structured display.
#include <gtest/gtest.h>

#include <string>

#include "core/mail/reader_state.h"
#include "platform/win/code_page.h"
#include "reader/reading/subject_list_model.h"
#include "reader/reading/thread_tree.h"

namespace {

struct M
{
    const char* from;
    std::int32_t created;
    std::uint32_t msgid;
    std::uint32_t reply;
    std::uint32_t status = 0;
    std::int32_t text_length = 1025;
};

std::vector<core::MailHeader> Headers(std::initializer_list<M> mails)
{
    std::vector<core::MailHeader> out;
    for (const M& m : mails) {
        core::MailHeader h;
        h.from.Set(m.from);
        h.to.Set("All");
        h.subject.Set(std::string("Re: ") + m.from);
        h.creation_time = m.created;
        h.msgid_serial = m.msgid;
        h.reply_serial = m.reply;
        h.status = m.status;
        h.text_length = m.text_length;
        out.push_back(h);
    }
    return out;
}

class SubjectList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    }
    void TearDown() override { platform::win::SetCodePages(platform::win::DefaultCodePages()); }
};

}  // namespace

TEST_F(SubjectList, ThreadTreeOrdersByTimeThenSerialAndHangsRepliesUnderTheirParents)
{
    // mail: created, MSGID serial, reply serial -> place in the flattened tree and depth
    auto headers = Headers({
        {"A", 100, 0x10, 0},     // root
        {"B", 200, 0x11, 0x10},  // reply to A
        {"C", 300, 0x12, 0x11},  // reply to B
        {"D", 100, 0x20, 0},     // root, same time as A, larger serial: after A
        {"E", 400, 0x30, 0x99},  // its parent is not in the area: a root, the reply serial cleared
        {"F", 500, 0x31, 0x10},  // second reply to A, after B's branch
        {"G", 50, 0x40, 0x31},   // replies to F though its clock says it was written before it
    });
    const std::vector<reader::ThreadLine> order = reader::BuildThreadOrder(headers);
    struct Want
    {
        const char* from;
        int depth;
    };
    const Want want[] = {{"A", 0}, {"B", 1}, {"C", 2}, {"F", 1}, {"G", 2}, {"D", 0}, {"E", 0}};
    ASSERT_EQ(order.size(), std::size(want));
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        const core::MailHeader& h = headers[order[i].mail];
        EXPECT_EQ(h.from.Get(), want[i].from);
        EXPECT_EQ(order[i].depth, want[i].depth);
        EXPECT_EQ(h.thread_work, want[i].depth);
    }
    EXPECT_EQ(headers[4].reply_serial, 0u);     // E
    EXPECT_EQ(headers[6].reply_serial, 0x31u);  // G
    EXPECT_EQ(headers[1].reply_serial, 0x10u);
}

TEST_F(SubjectList, ThreadTreeSurvivesCirclesAndDeepChains)
{
    // A and B reply to each other; C, D and E form a circle with F hanging on it; G replies to itself. Each
    // circle stands with its earliest mail as the root, which loses its reply link.
    auto circle = Headers({{"B", 200, 2, 1},
                           {"A", 100, 1, 2},
                           {"E", 500, 5, 4},
                           {"D", 400, 4, 3},
                           {"C", 300, 3, 5},
                           {"F", 600, 6, 4},
                           {"G", 50, 7, 7}});
    const auto order = reader::BuildThreadOrder(circle);
    std::string shape;
    for (const reader::ThreadLine& line : order)
        shape += circle[line.mail].from.Get() + std::to_string(line.depth) + " ";
    EXPECT_EQ(shape, "G0 A0 B1 C0 D1 E2 F2 ");
    EXPECT_EQ(circle[1].reply_serial, 0u);  // A
    EXPECT_EQ(circle[4].reply_serial, 0u);  // C
    EXPECT_EQ(circle[6].reply_serial, 0u);  // G
    EXPECT_EQ(circle[0].reply_serial, 1u);  // B keeps its link to A

    std::vector<core::MailHeader> chain;
    for (std::uint32_t i = 1; i <= 20000; ++i) {
        core::MailHeader h;
        h.creation_time = static_cast<std::int32_t>(i);
        h.msgid_serial = i;
        h.reply_serial = i - 1;
        chain.push_back(h);
    }
    const auto deep = reader::BuildThreadOrder(chain);
    ASSERT_EQ(deep.size(), chain.size());
    EXPECT_EQ(deep.back().depth, 19999);
}

TEST_F(SubjectList, LinesFlatAndStructured)
{
    auto headers = Headers({{"Ivan", 100, 0x10, 0, 0, 2048}, {"Petr", 200, 0x11, 0x10, 0x08, 10}});
    reader::SubjectListModel model;
    reader::FillOptions flat;
    model.Fill(headers, flat);
    ASSERT_EQ(model.Count(), 2);
    EXPECT_EQ(model.Line(0), " \tIvan\tAll\tRe: Ivan\t1,   2.0K\t0\t");
    EXPECT_EQ(model.Line(1), " \tPetr\tAll\tRe: Petr\t2,   0.0K\t1\t");

    reader::FillOptions structured;
    structured.structured = true;
    model.Fill(headers, structured);
    EXPECT_EQ(model.Line(0), "\tIvan\tAll\tRe: Ivan\t1,   2.0K\t0\t");
    EXPECT_EQ(model.Line(1), "\t#Petr\tAll\tRe: Petr\t2,   0.0K\t1\t");
    structured.max_depth_marks = 0;
    model.Fill(headers, structured);
    EXPECT_EQ(model.Line(1), "\tPetr\tAll\tRe: Petr\t2,   0.0K\t1\t");
}

TEST_F(SubjectList, LinesAreAnsiAndCarryTheHeaderNumber)
{
    core::MailHeader h;
    h.from.Set(platform::win::FromUtf8("Иван", platform::win::CodePage::Cp866));
    h.to.Set("All");
    h.subject.Set(platform::win::FromUtf8("Привет", platform::win::CodePage::Cp866));
    std::vector<core::MailHeader> headers(3, h);
    headers[1].status = core::kMailDeleted;
    reader::SubjectListModel model;
    reader::FillOptions options;
    model.Fill(headers, options);  // HideDeleted is on by default
    ASSERT_EQ(model.Count(), 2);
    EXPECT_EQ(model.Line(1),
              platform::win::FromUtf8(" \tИван\tAll\tПривет\t2,   0.0K\t2\t", platform::win::CodePage::Cp1251));
    EXPECT_EQ(model.HeaderNumber(1), 2);
    EXPECT_EQ(model.RowOfHeader(2), 1);
    EXPECT_EQ(model.RowOfHeader(1), -1);
}

TEST_F(SubjectList, FilterLastMailsLettersAndReadingPositions)
{
    // flags: read, deleted, frozen, user mark, unread, read
    auto headers = Headers({{"a", 1, 1, 0, core::kMailRead},
                            {"b", 2, 2, 0, core::kMailDeleted},
                            {"c", 3, 3, 0, core::kMailFrozen | core::kMailRead},
                            {"d", 4, 4, 0, core::kMailUserMark},
                            {"e", 5, 5, 0, 0},
                            {"f", 6, 6, 0, core::kMailRead | core::kMailAnswered}});
    reader::SubjectListModel model;
    reader::FillOptions options;
    options.filter_context.hide_deleted = false;
    options.remembered = {3, 99};
    model.Fill(headers, options);
    ASSERT_EQ(model.Count(), 6);
    const char letters[] = {'x', 'D', 'F', ' ', ' ', 'B'};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(core::SubjectRows().Get(row) & 0x7F, letters[row]);
    }
    EXPECT_EQ(core::SubjectRows().Get(3) & core::SubjectRowStates::kMarkBit, core::SubjectRowStates::kMarkBit);
    EXPECT_EQ(model.FirstUnreadRow(), 1);  // the deleted mail is unread
    EXPECT_EQ(model.LastReadRow(), 5);
    EXPECT_EQ(model.RememberedRow(0), 3);
    EXPECT_EQ(model.RememberedRow(1), -1);

    // The last 3 mails through a filter of unread mails; deleted ones hidden.
    reader::DisplayFilter unread = reader::DisplayFilter::Off();
    unread.no_filter = 0;
    unread.unread = 1;
    options.filter = &unread;
    options.filter_context.hide_deleted = true;
    options.last_mails = 3;
    model.Fill(headers, options);
    ASSERT_EQ(model.Count(), 2);
    EXPECT_EQ(model.HeaderNumber(0), 3);
    EXPECT_EQ(model.HeaderNumber(1), 4);
}

TEST_F(SubjectList, LinesPastTheFirst32766ShowNoLetter)
{
    core::MailHeader deleted;
    deleted.status = core::kMailDeleted | core::kMailUserMark;
    reader::SubjectListModel model;
    reader::FillOptions options;
    options.filter_context.hide_deleted = false;
    model.Fill(std::vector<core::MailHeader>(32767, deleted), options);
    ASSERT_EQ(model.Count(), 32767);
    EXPECT_EQ(core::SubjectRows().Get(32765), 'D' | core::SubjectRowStates::kMarkBit);
    EXPECT_EQ(core::SubjectRows().Get(32766), ' ');
}
