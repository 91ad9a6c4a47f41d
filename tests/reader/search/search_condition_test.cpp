// The conditions of the extended search: their lines parsed in both keyword languages, and each kind of test
// against headers and texts, case folding of the OEM page included.
#include <gtest/gtest.h>

#include <ctime>

#include "core/lang/ui_language.h"
#include "core/msgbase/mail_header.h"
#include "platform/win/code_page.h"
#include "reader/search/search_condition.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

namespace win = platform::win;
using reader::SearchCondition;

class SearchConditions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pages = win::CurrentCodePages();
        win::SetCodePages({win::CodePage::Cp866, win::CodePage::Cp1251});
    }
    void TearDown() override
    {
        win::SetCodePages(m_pages);
        core::SetUiLanguage(core::kLangEnglish);
    }
    win::CodePagePair m_pages{};
};

std::string Ansi(const char* utf8)
{
    return win::FromUtf8(utf8, win::CodePage::Cp1251);
}

TEST_F(SearchConditions, ParseInBothKeywordLanguages)
{
    struct Case
    {
        std::string line;
        bool russian;
        std::uint32_t flags;
        std::string pattern;  // UTF-8, compared in OEM
    };
    const Case cases[] = {
        {"FROM\t\tCONTAINS\t\tIvan", false, 0x81, "Ivan"},
        {"MAILTEXT\t-\tBEGINS\t+\tx", false, 0x80000008 | 0x400 | 0x100 | 0x800, "x"},
        {"HEADER\t\tCONTAINS\t\ty", false, 0x87, "y"},
        {"ADDRESSEE\t\tCONTAINS\t\ty", false, 0x83, "y"},
        {"TO\t\tBEGINS\t\ty", false, 0x102, "y"},
        {"SUBJECT\t\tCONTAINS\t\ty", false, 0x84, "y"},
        {"RECEIVE\t\tYOUNGER\t\t3", false, 0x210, "3"},
        {"CREATION\t-\tYOUNGER\t\t3", false, 0x620, "3"},
        {"LASTCALL", false, 0x1080, ""},
        {"MAILSTATUS\t\tSCANNED", false, 0x42000, ""},
        {"MAILSTATUS\t\tNEW OWN MAIL", false, 0x44000, ""},
        {"MAILSTATUS\t\tALREADY READ", false, 0x48000, ""},
        {"MAILSTATUS\t\tNEVER DELETE", false, 0x50000, ""},
        {"MAILSTATUS\t\tFROZEN", false, 0x60000, ""},
        {"MAILSTATUS\t\tUSERMARKED", false, 0xC0000, ""},
        {"MAILSTATUS\t\tMARKEDREAD", false, 0x140000, ""},
        {"from\t\tcontains\t\tx", false, 0x8000008F, "x"},  // keywords are case-sensitive
        {Ansi("NOWHERE\tx\tNEVER\t*\tПривет"), false, 0x8000008F, "Привет"},
        {Ansi("ОТ КОГО\t-\tНАЧИНАЕТСЯ С\t+\tПривет"), true, 0xD01, "Привет"},
        {Ansi("ТЕКСТ\t\tСОДЕРЖИТ\t\tа,б"), true, 0x80000088, "а,б"},
        {Ansi("СОСТОЯНИЕ\t\tПРОЧИТАННЫЕ"), true, 0x140000, ""},
        {Ansi("ОТ КОГО\t\tСОДЕРЖИТ\t\tx"), false, 0x8000008F, "x"},  // Russian words under English
        {"FROM\t\tCONTAINS\t\tx", true, 0x8000008F, "x"},            // and the other way round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SearchCondition cond;
        cond.flags = 0xFFFF;
        cond.Parse(c.line, c.russian);
        EXPECT_EQ(cond.flags, c.flags);
        EXPECT_EQ(cond.needsText, c.flags & 0x80000000u);
        EXPECT_EQ(cond.pattern, win::FromUtf8(c.pattern, win::CodePage::Cp866));
    }
}

TEST_F(SearchConditions, ParseFollowsTheUiLanguage)
{
    SearchCondition cond;
    core::SetUiLanguage(core::kLangRussian);
    cond.Parse(Ansi("КОМУ\t\tСОДЕРЖИТ\t\tx"));
    EXPECT_EQ(cond.flags, 0x82u);
    core::SetUiLanguage(core::kLangGerman);
    cond.Parse(Ansi("КОМУ\t\tСОДЕРЖИТ\t\tx"));
    EXPECT_EQ(cond.flags, 0x8000008Fu);
}

class SearchMatches : public SearchConditions
{
protected:
    core::MailHeader Header() const
    {
        core::MailHeader h;
        h.from.Set("Ivan Petrov");
        h.to.Set("All");
        h.subject.Set("Hello World");
        h.reception_time = static_cast<std::int32_t>(m_now - 86400);
        h.date.Set(fixture::FidoDate(m_now - 3 * 86400));
        h.msgid_serial = 0x12345678;
        return h;
    }
    int Test(const std::string& line, const core::MailHeader& h, const std::string& text = {}) const
    {
        SearchCondition c;
        c.Parse(line, false);
        return c.Matches(h, text, {m_now, m_last_call});
    }
    std::int64_t m_now = std::time(nullptr);
    std::int32_t m_last_call = static_cast<std::int32_t>(m_now - 2 * 86400);
};

TEST_F(SearchMatches, TextFieldsWithOperatorsCaseAndNegation)
{
    const core::MailHeader h = Header();
    const std::string text = "Line one\r" + win::FromUtf8("Кириллица в тексте\r", win::CodePage::Cp866);
    struct Case
    {
        std::string line;
        int want;
    };
    const Case cases[] = {
        {"FROM\t\tCONTAINS\t\tpetrov", 1},
        {"FROM\t\tCONTAINS\t+\tpetrov", 0},
        {"FROM\t\tCONTAINS\t+\tPetrov", 1},
        {"FROM\t-\tCONTAINS\t\tpetrov", 0},
        {"FROM\t-\tCONTAINS\t\tSmith", 1},
        {"TO\t\tCONTAINS\t\tpetrov", 0},
        {"SUBJECT\t\tBEGINS\t\thello", 1},
        {"SUBJECT\t\tBEGINS\t+\thello", 0},
        {"SUBJECT\t\tBEGINS\t\tWorld", 0},
        {"TO\t\tBEGINS\t\tAll of them", 0},  // the pattern runs past the field
        {"HEADER\t\tCONTAINS\t\tline", 0},   // the text is not a header field
        {"MAILTEXT\t\tCONTAINS\t\tLINE ONE", 1},
        {"MAILTEXT\t\tCONTAINS\t\tWorld", 0},
        {"ALL\t\tCONTAINS\t\tworld", 1},
        {"ALL\t\tCONTAINS\t\tone", 1},
        {"UNKNOWN\tx\tWHATEVER\t\tONE", 1},  // unknown words: every field, CONTAINS
        {"MAILTEXT\t\tCONTAINS\t\t" + Ansi("КИРИЛЛИЦА"), 1},
        {"MAILTEXT\t\tCONTAINS\t+\t" + Ansi("КИРИЛЛИЦА"), 0},
        {"MAILTEXT\t\tBEGINS\t\tline", 1},
        {"MAILTEXT\t-\tCONTAINS\t\t" + Ansi("тексте"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Test(c.line, h, text), c.want);
    }
}

TEST_F(SearchMatches, DateTestsFailOnZeroWhateverTheNegation)
{
    core::MailHeader h = Header();
    core::MailHeader old = Header();
    old.reception_time = static_cast<std::int32_t>(m_now - 5 * 86400);
    old.date.Set(fixture::FidoDate(m_now - 10 * 86400));
    core::MailHeader zero = Header();
    zero.reception_time = 0;
    zero.msgid_serial = 0;
    struct Case
    {
        const char* line;
        int fresh, aged, zeroed;
    };
    const Case cases[] = {
        {"RECEIVE\t\tYOUNGER\t\t2", 1, 0, 0},
        {"RECEIVE\t-\tYOUNGER\t\t2", 0, 1, 0},
        {"RECEIVE\t\tYOUNGER\t\t0", 0, 0, 0},
        {"RECEIVE\t-\tYOUNGER\t\t0", 0, 0, 0},
        {"RECEIVE\t-\tYOUNGER\t\tdays", 0, 0, 0},
        {"RECEIVE\t\tYOUNGER\t\t? days", 0, 0, 0},
        {"CREATION\t\tYOUNGER\t\t4", 1, 0, 0},
        {"CREATION\t-\tYOUNGER\t\t4", 0, 1, 0},
        {"LASTCALL", 1, 0, 0},
        {"LASTCALL\t-", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Test(c.line, h), c.fresh);
        EXPECT_EQ(Test(c.line, old), c.aged);
        EXPECT_EQ(Test(c.line, zero), c.zeroed);
    }
}

TEST_F(SearchMatches, EveryStatusOperatorTestsItsBit)
{
    struct Case
    {
        const char* op;
        std::uint32_t hits;  // status bits that make it hold
    };
    const Case cases[] = {
        {"SCANNED", 0x40}, {"NEW OWN MAIL", 0x60}, {"ALREADY READ", 0x08}, {"NEVER DELETE", 0x80},
        {"FROZEN", 0x400}, {"USERMARKED", 0x800},  {"MARKEDREAD", 0x08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        for (std::uint32_t bit = 1; bit <= 0x1000; bit <<= 1) {
            core::MailHeader h = Header();
            h.status = bit;
            const int want = (c.hits & bit) ? 1 : 0;
            EXPECT_EQ(Test(std::string("MAILSTATUS\t\t") + c.op, h), want) << bit;
            EXPECT_EQ(Test(std::string("MAILSTATUS\t-\t") + c.op, h), 1 - want) << bit;
        }
    }
    // Without a status operator the condition holds, negated it fails.
    EXPECT_EQ(Test("MAILSTATUS\t\tCONTAINS", Header()), 1);
    EXPECT_EQ(Test("MAILSTATUS\t-\tCONTAINS", Header()), 0);
}

TEST_F(SearchMatches, ControlsFollowTheField)
{
    using reader::SearchFieldKind;
    EXPECT_EQ(reader::SearchFieldKeywords().size(), 11u);
    EXPECT_TRUE(reader::SearchOperatorKeywords("LASTCALL").empty());
    EXPECT_EQ(reader::SearchOperatorKeywords("RECEIVE"), std::vector<std::string>{"YOUNGER"});
    EXPECT_EQ(reader::SearchOperatorKeywords("FROM"), (std::vector<std::string>{"CONTAINS", "BEGINS"}));
    EXPECT_EQ(reader::SearchOperatorKeywords("MAILSTATUS").size(), 7u);
    core::SetUiLanguage(core::kLangRussian);
    EXPECT_EQ(reader::SearchFieldKeywords()[3], Ansi("ОТ КОГО"));
    EXPECT_EQ(reader::SearchOperatorKeywords(Ansi("СОЗДАНИЕ")), std::vector<std::string>{Ansi("СТАРШЕ")});
    EXPECT_EQ(reader::DaysPlaceholder(), Ansi("? дней"));
}

}  // namespace
