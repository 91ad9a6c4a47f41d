#include "basetool/vmf_record.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "tests/basetool/tool_test_support.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

using namespace basetool;

std::int32_t I32(const std::uint8_t* b)
{
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t U16(const std::uint8_t* b)
{
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::string Short(const VmfHeader& v, std::size_t at)
{
    return std::string(reinterpret_cast<const char*>(&v[at + 1]), v[at]);
}

fixture::Mail SampleMail()
{
    fixture::Mail m;
    m.subject = "Re: the point list";
    m.date = "07 Dec 26  12:30:00";
    m.to = "All";
    m.from = "Ivan Petrov";
    m.status = 0x1028;
    m.msgid = 0xDEADBEEF;
    m.received = 1700000123;
    m.text_offset = 5000;
    m.text_length = 321;
    m.index = 9;
    m.attributes = 0x8181;
    std::copy_n(std::begin({2, 5020, 1, 42}), 4, m.orig);
    std::copy_n(std::begin({2, 5030, 77, 0}), 4, m.dest);
    m.reply = 0x12345678;
    m.created = 99;
    return m;
}

MesPrefix PrefixOf(const fixture::Mail& m, const std::string& tag)
{
    const std::vector<std::uint8_t> record = fixture::TextRecordBytes(tag, m, "");
    MesPrefix p{};
    std::copy_n(record.begin(), p.size(), p.begin());
    return p;
}

TEST(VmfRecord, EveryFieldLandsAtItsOffset)
{
    MesPrefix p = PrefixOf(SampleMail(), "RU.FIDONET.TALK");
    p[16] = 7;  // the kind is carried as it is
    VmfHeader v;
    v.fill(0xEE);
    MesHeaderToVmf(p, v);
    EXPECT_EQ(I32(&v[0]), 7);
    EXPECT_EQ(Short(v, 4), "RU.FIDONET.TALK");
    EXPECT_EQ(Short(v, 25), "Re: the point list");
    EXPECT_EQ(Short(v, 98), "07 Dec 26  12:30:00");
    EXPECT_EQ(Short(v, 119), "All");
    EXPECT_EQ(Short(v, 156), "Ivan Petrov");
    EXPECT_EQ(static_cast<std::uint32_t>(I32(&v[193])), 0x1028u);
    EXPECT_EQ(static_cast<std::uint32_t>(I32(&v[197])), 0xDEADBEEFu);
    EXPECT_EQ(I32(&v[201]), 1700000123);
    EXPECT_EQ(I32(&v[205]), 321);
    EXPECT_EQ(U16(&v[209]), 0x8181);
    EXPECT_EQ(std::vector<int>({U16(&v[211]), U16(&v[213]), U16(&v[215]), U16(&v[217])}),
              std::vector<int>({2, 5020, 1, 42}));
    EXPECT_EQ(std::vector<int>({U16(&v[219]), U16(&v[221]), U16(&v[223]), U16(&v[225])}),
              std::vector<int>({2, 5030, 77, 0}));
    EXPECT_EQ(VmfTextLength(v), 321);
}

TEST(VmfRecord, BackToAPrefixFromNothing)
{
    fixture::Mail m = SampleMail();
    m.subject = std::string(71, 's');
    m.to = "Tab\there";
    MesPrefix p = PrefixOf(m, "NETMAIL");
    VmfHeader v;
    MesHeaderToVmf(p, v);
    MesPrefix back;
    back.fill(0xEE);  // nothing of the caller's buffer survives
    VmfToMesHeader(v, back);

    fixture::Mail want = m;
    want.to = "Tab!here";
    want.text_offset = want.index = 0;  // not carried
    want.reply = 0;
    want.created = I32(&back[40 + 222]);
    const std::vector<std::uint8_t> expected = fixture::TextRecordBytes("NETMAIL", want, "");
    EXPECT_TRUE(std::equal(back.begin(), back.end(), expected.begin()));
    EXPECT_EQ(I32(&back[40 + 164]), 238);
}

TEST(VmfRecord, TextsAreCutToTheFieldsOfTheBase)
{
    VmfHeader v{};
    vmf::PutText(v, vmf::kSubject, vmf::kSubjectChars, std::string(80, 'x'));
    EXPECT_EQ(v[vmf::kSubject], 72);
    v[vmf::kAreaTag] = 255;  // a damaged length byte reads only the field's capacity
    std::fill_n(&v[vmf::kAreaTag + 1], 20, 'T');
    MesPrefix p;
    VmfToMesHeader(v, p);
    EXPECT_EQ(std::count(&p[40], &p[40 + 72], 'x'), 71);
    EXPECT_EQ(p[40 + 71], 0);
    EXPECT_EQ(std::count(&p[20], &p[40], 'T'), 19);
    EXPECT_EQ(p[39], 0);
}

TEST(VmfRecord, HeaderRecordAndPrefixCarryTheirFieldsAndLeaveTheRest)
{
    fixture::Mail m = SampleMail();
    m.subject = "Sub\x01";
    const std::vector<std::uint8_t> header = fixture::MailBytes(m);
    MesPrefix p = PrefixOf(m, "R50.SYSOP");
    // Garbage behind a text's NUL is not carried over.
    p[40 + 10] = 'G';

    HdrRecord h;
    h.fill(0xEE);
    MesHeaderToHdr(p, h);
    fixture::Mail normalised = m;
    normalised.subject = "Sub!";
    const std::vector<std::uint8_t> want = fixture::MailBytes(normalised);
    for (std::size_t i = 0; i < h.size(); ++i) {
        SCOPED_TRACE(i);
        const bool kept = (i >= 192 && i < 194) || (i >= 196 && i < 198) || (i >= 218 && i < 222) || i >= 234;
        EXPECT_EQ(h[i], kept ? 0xEE : want[i]);
    }

    HdrRecord from{};
    std::copy(header.begin(), header.end(), from.begin());
    from[164] = 1;  // a wrong size field comes out as 238
    std::fill(from.begin() + 192, from.begin() + 194, 0x11);
    MesPrefix q;
    q.fill(0xEE);
    HdrToMesHeader(from, q);
    EXPECT_EQ(I32(&q[16]), 1);
    EXPECT_TRUE(std::equal(q.begin(), q.begin() + 16, fixture::TextRecordBytes("", m, "").begin()));
    EXPECT_TRUE(std::all_of(&q[20], &q[40], [](std::uint8_t b) { return b == 0xEE; }));  // the tag is the caller's
    EXPECT_EQ(I32(&q[40 + 164]), 238);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&q[40]), 4), "Sub!");
    EXPECT_EQ(q[40 + 192], 0xEE);
    EXPECT_TRUE(std::equal(&q[40 + 168], &q[40 + 192], &from[168]));
    EXPECT_TRUE(std::equal(&q[40 + 198], &q[40 + 218], &from[198]));
    EXPECT_TRUE(std::equal(&q[40 + 222], &q[40 + 234], &from[222]));
    EXPECT_EQ(q[40 + 218], 0xEE);
}

class VmfAgainstCore : public tooltest::ToolTest
{
};

// The creation time of a pasted mail is the one the station itself stores for the same date text.
TEST_F(VmfAgainstCore, CreationTimeFromTheDateAsTheStationStoresIt)
{
    const char* dates[] = {"07 Dec 26  12:30:00", "01 Jan 80  00:00:00", "29 Feb 24  23:59:59", "Sun 27 Dec 26 10:00",
                           "not a date"};
    ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
    ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
    for (const char* date : dates) {
        core::MailHeader h;
        h.date.Set(date);
        ASSERT_EQ(core::DbAddMail(1, h, "x"), core::AREADB_OK);
    }
    core::DbCloseAreas();
    const std::vector<std::uint8_t> hdr = Bytes("00000001.hdr");
    ASSERT_EQ(hdr.size(), std::size(dates) * 238);
    for (std::size_t i = 0; i < std::size(dates); ++i) {
        SCOPED_TRACE(dates[i]);
        VmfHeader v{};
        vmf::PutText(v, vmf::kDate, vmf::kDateChars, dates[i]);
        MesPrefix p;
        VmfToMesHeader(v, p);
        EXPECT_EQ(I32(&p[40 + 222]), I32(&hdr[i * 238 + 222]));
    }
}

}  // namespace
