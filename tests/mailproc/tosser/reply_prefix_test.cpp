#include "mailproc/tosser/reply_prefix.h"
#include "mailproc/tosser/twit_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplyPrefix, Cases)
{
    struct Case
    {
        const char* subject;
        const char* folded;
    };
    const Case cases[] = {
        {"Hello", "Hello"},
        {"Re: Hello", "Re: Hello"},
        {"Re: Re: Hello", "Re[2]: Hello"},
        {"RE:re:  Hello", "Re[2]: Hello"},
        {"Re[3]: Re^2: Hello", "Re[5]: Hello"},
        {"Re Hello", "Re: Hello"},         // "Re" and a blank counts one
        {"Re[x]: Hello", "Re[x]: Hello"},  // not a count: left alone
        {"Reply", "Reply"},
        {"Re: Re: "
         "0123456789012345678901234567890123456789012345678901234567890123456789",
         "Re[2]: 0123456789012345678901234567890123456789012345678901234567890123"},  // cut to 71
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        EXPECT_EQ(mailproc::FoldReplySubject(c.subject), c.folded);
    }
}

TEST(TwitMask, Cases)
{
    struct Case
    {
        const char* mask;
        const char* tag;
        bool fits;
    };
    const Case cases[] = {
        {"", "ANY.AREA", true},
        {"*", "ANY.AREA", true},
        {"*whatever", "X", true},
        {"RU.*", "ru.fido", true},
        {"RU.*", "SU.FIDO", false},
        {" test.echo ", "TEST.ECHO", true},
        {"TEST.ECHO", "TEST.ECHO2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(mailproc::TwitMaskFits(c.mask, c.tag), c.fits);
    }
}

}  // namespace
