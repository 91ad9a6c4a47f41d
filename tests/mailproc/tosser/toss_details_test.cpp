// Details where a tossed mail once differed from what another tosser makes of the same packet: the net of a
// point's 2+ header, the SEAdog date, and names cut with `IgnoreErrors`.
#include "mailproc/tosser/tosser_run.h"

#include <gtest/gtest.h>

#include "core/lang/fido_date.h"
#include "core/msgbase/area_database.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/mailproc/tosser/toss_fixture.h"

namespace {

using tossfix::TossTest;

rawpkt::Message Echo(const std::string& area)
{
    rawpkt::Message m;
    m.text = "AREA:" + area + "\rBody\r";
    return m;
}

// A point's 2+ header with -1 as its origin net names the net in its auxiliary net field; the new area's
// uplink is its boss.
TEST_F(TossTest, PointHeaderWithoutItsNetGivesTheUplinkOfTheAuxiliaryNet)
{
    struct Case
    {
        const char* what;
        std::uint16_t orig_net, aux_net, capability, copy;
        const char* uplink;
    };
    const Case cases[] = {
        {"2+ header, copy swapped", 0xFFFF, 999, 0x0001, 0x0100, "2:999/1"},
        {"2+ header, copy as it stands", 0xFFFF, 999, 0x0001, 0x0001, "2:999/1"},
        {"the net in its own field", 999, 5020, 0x0001, 0x0100, "2:999/1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rawpkt::Header h;
        h.orig_net = c.orig_net;
        h.aux_net = c.aux_net;
        h.capability = c.capability;
        h.capability_copy = c.copy;
        const std::string tag = "NEW.ECHO" + std::to_string(++n);
        testsupport::WriteFileBytes(InboundFile("0000000" + std::to_string(n) + ".pkt"),
                                    rawpkt::Packet(h, {Echo(tag)}));
        mailproc::TossInbound();
        core::AreaRecord r;
        ASSERT_GE(core::DbFindArea(tag, &r), 0);
        EXPECT_EQ(r.uplink.Get(), c.uplink);
    }
}

TEST_F(TossTest, SeadogDateGivesTheCreationTime)
{
    rawpkt::Message m = Echo("DATE.ECHO");
    m.date = "Sun 27 Dec 26 10:00";
    testsupport::WriteFileBytes(InboundFile("00000001.pkt"), rawpkt::Packet(rawpkt::Header{}, {m}));
    mailproc::TossInbound();
    const auto mails = Mails("DATE.ECHO");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].header.date.Get(), "Sun 27 Dec 26 10:00");
    EXPECT_EQ(mails[0].header.creation_time, core::ParseFtnDate("27 Dec 26  10:00:00", false));
}

// With `IgnoreErrors` a long field is cut and the mail stored, and the window still tells of the bad field.
TEST_F(TossTest, FieldsCutWithIgnoreErrorsAreStillTold)
{
    WriteProfile("Tosser", "IgnoreErrors", "1");
    rawpkt::Message m = Echo("CUT.ECHO");
    m.to = std::string(36, 'T');
    m.from = std::string(40, 'F');
    m.subject = std::string(72, 'S');
    const std::string packet = InboundFile("00000001.pkt");
    testsupport::WriteFileBytes(packet, rawpkt::Packet(rawpkt::Header{}, {m}));
    mailproc::TossInbound();
    const auto mails = Mails("CUT.ECHO");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].header.to.Get(), std::string(35, 'T'));
    EXPECT_EQ(mails[0].header.from.Get(), std::string(35, 'F'));
    EXPECT_EQ(mails[0].header.subject.Get(), std::string(71, 'S'));
    EXPECT_TRUE(HasLine("BAD Data in TONAME in file " + packet));
    EXPECT_TRUE(HasLine("BAD Data in FROMNAME in file " + packet));
    EXPECT_TRUE(HasLine("BAD Data in SUBJECT in file " + packet));
    EXPECT_FALSE(HasLine("Aborted."));
    EXPECT_TRUE(InboundNames().empty());
}

}  // namespace
