#include "reader/search/search_condition.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/mail_header.h"
#include "platform/win/code_page.h"

namespace reader {

namespace {

namespace win = platform::win;

struct Keyword
{
    const char* english;
    const char* russian;  // UTF-8 here; compared in ANSI
    std::uint32_t flags;
};

constexpr Keyword kFields[] = {
    {"ALL", "ВСЕ", kSearchTextFields},
    {"HEADER", "ЗАГОЛОВОК", 0x7},
    {"ADDRESSEE", "АДРЕСАТ", 0x3},
    {"FROM", "ОТ КОГО", kSearchSender},
    {"TO", "КОМУ", kSearchRecipient},
    {"SUBJECT", "ТЕМА", kSearchSubject},
    {"MAILTEXT", "ТЕКСТ", kSearchNeedsText | kSearchText},
    {"RECEIVE", "ПОЛУЧЕНИЕ", kSearchReceiveAge},
    {"CREATION", "СОЗДАНИЕ", kSearchCreationAge},
    {"LASTCALL", "ПОСЛЕДНИЕ", kSearchLastCall},
    {"MAILSTATUS", "СОСТОЯНИЕ", kSearchStatus},
};

// The first three operators go with the text and date fields, the rest with MAILSTATUS.
constexpr Keyword kOperators[] = {
    {"CONTAINS", "СОДЕРЖИТ", kSearchContains},
    {"BEGINS", "НАЧИНАЕТСЯ С", kSearchBegins},
    {"YOUNGER", "СТАРШЕ", kSearchYounger},
    {"SCANNED", "СКАНИРОВАННЫЕ", kSearchScanned},
    {"NEW OWN MAIL", "СОЗДАННЫЕ", kSearchNewOwn},
    {"ALREADY READ", "ЧИТАННЫЕ", kSearchAlreadyRead},
    {"NEVER DELETE", "НЕУДАЛЯЕМЫЕ", kSearchNeverDelete},
    {"FROZEN", "НЕОТПРАВЛЯЕМЫЕ", kSearchFrozen},
    {"USERMARKED", "ПОМЕЧЕННЫЕ", kSearchUserMarked},
    {"MARKEDREAD", "ПРОЧИТАННЫЕ", kSearchMarkedRead},
};
constexpr std::size_t kFirstStatusOperator = 3;

// The status bit each status operator tests, in the order they are looked at.
struct StatusTest
{
    std::uint32_t flag;
    std::uint32_t status;
};
constexpr StatusTest kStatusTests[] = {
    {kSearchScanned, core::kMailExported}, {kSearchNewOwn, core::kMailToExport | core::kMailExported},
    {kSearchAlreadyRead, core::kMailRead}, {kSearchNeverDelete, core::kMailKeep},
    {kSearchFrozen, core::kMailFrozen},    {kSearchUserMarked, core::kMailUserMark},
    {kSearchMarkedRead, core::kMailRead},
};

bool RussianKeywords()
{
    return core::UiLanguage() == core::kLangRussian;
}

std::string KeywordText(const Keyword& k, bool russian)
{
    return russian ? core::AnsiText(k.russian) : std::string(k.english);
}

// The upper-case table of the OEM page in use, made once per page.
const std::array<std::uint8_t, 256>& OemUpperTable()
{
    static const auto tables = [] {
        std::array<std::array<std::uint8_t, 256>, 4> t{};
        for (const win::CodePage cp :
             {win::CodePage::Cp437, win::CodePage::Cp866, win::CodePage::Cp1251, win::CodePage::Cp1252})
            for (int b = 0; b < 256; ++b)
                t[static_cast<int>(cp)][b] = win::UpperByte(static_cast<std::uint8_t>(b), cp);
        return t;
    }();
    return tables[static_cast<int>(win::CurrentCodePages().oem)];
}

template <std::size_t N> std::string_view FieldView(const core::FixedText<N>& field)
{
    return std::string_view(field.bytes.data(), strnlen(field.bytes.data(), N - 1));
}

bool TextMatches(std::string_view text, std::string_view pattern, std::uint32_t flags)
{
    const bool exact = (flags & kSearchCaseSensitive) != 0;
    if (flags & kSearchBegins) {
        // The first strlen(pattern) characters, as a C comparison sees them: a shorter text differs at its end.
        if (text.size() < pattern.size())
            return false;
        if (exact)
            return text.compare(0, pattern.size(), pattern) == 0;
        const auto& upper = OemUpperTable();
        for (std::size_t i = 0; i < pattern.size(); ++i)
            if (upper[static_cast<std::uint8_t>(text[i])] != upper[static_cast<std::uint8_t>(pattern[i])])
                return false;
        return true;
    }
    if (exact)
        return text.find(pattern) != std::string_view::npos;
    if (pattern.empty())
        return true;
    if (text.size() < pattern.size())
        return false;
    const auto& upper = OemUpperTable();
    const std::uint8_t first = upper[static_cast<std::uint8_t>(pattern[0])];
    const std::size_t last_start = text.size() - pattern.size();
    for (std::size_t i = 0; i <= last_start; ++i) {
        if (upper[static_cast<std::uint8_t>(text[i])] != first)
            continue;
        std::size_t j = 1;
        while (j < pattern.size() &&
               upper[static_cast<std::uint8_t>(text[i + j])] == upper[static_cast<std::uint8_t>(pattern[j])])
            ++j;
        if (j == pattern.size())
            return true;
    }
    return false;
}

// 1 holds, 0 fails, -1 fails whatever the negation (a zero value).
int DateTest(const SearchCondition& c, const core::MailHeader& h, const SearchClock& clock)
{
    if (c.flags & (kSearchReceiveAge | kSearchCreationAge)) {
        int days = 0;
        if (std::sscanf(c.pattern.c_str(), "%d", &days) != 1 || days == 0)
            return -1;
        const std::int64_t limit = static_cast<std::int64_t>(days) * 86400;
        if (c.flags & kSearchCreationAge) {
            if (h.msgid_serial == 0)
                return -1;
            const std::int64_t written = core::ParseFtnDate(FieldView(h.date), false);
            if (written < 0)
                return -1;
            return clock.now - written < limit ? 1 : 0;
        }
        if (h.reception_time == 0)
            return -1;
        return clock.now - h.reception_time < limit ? 1 : 0;
    }
    if (h.reception_time == 0)
        return -1;
    return h.reception_time > clock.last_call ? 1 : 0;
}

}  // namespace

std::vector<std::string> SearchFieldKeywords()
{
    const bool russian = RussianKeywords();
    std::vector<std::string> out;
    for (const Keyword& k : kFields)
        out.push_back(KeywordText(k, russian));
    return out;
}

SearchFieldKind KindOfSearchField(std::string_view field)
{
    const bool russian = RussianKeywords();
    for (const Keyword& k : kFields) {
        if (KeywordText(k, russian) != field)
            continue;
        if (k.flags & kSearchDateTests & ~kSearchLastCall)
            return SearchFieldKind::Date;
        if (k.flags == kSearchLastCall)
            return SearchFieldKind::LastCall;
        if (k.flags == kSearchStatus)
            return SearchFieldKind::Status;
        return SearchFieldKind::Text;
    }
    return SearchFieldKind::Unknown;
}

std::vector<std::string> SearchOperatorKeywords(std::string_view field)
{
    const bool russian = RussianKeywords();
    std::vector<std::string> out;
    switch (KindOfSearchField(field)) {
    case SearchFieldKind::LastCall:
    case SearchFieldKind::Unknown: break;
    case SearchFieldKind::Date: out.push_back(KeywordText(kOperators[2], russian)); break;
    case SearchFieldKind::Status:
        for (std::size_t i = kFirstStatusOperator; i < std::size(kOperators); ++i)
            out.push_back(KeywordText(kOperators[i], russian));
        break;
    case SearchFieldKind::Text:
        out.push_back(KeywordText(kOperators[0], russian));
        out.push_back(KeywordText(kOperators[1], russian));
        break;
    }
    return out;
}

std::string DaysPlaceholder()
{
    return core::LangText2("? days", "? дней");
}

std::vector<std::string> ConditionLineFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    while (fields.size() < 5)
        fields.emplace_back();
    return fields;
}

void SearchCondition::Parse(std::string_view line)
{
    Parse(line, RussianKeywords());
}

void SearchCondition::Parse(std::string_view line, bool russian_keywords)
{
    const std::vector<std::string> f = ConditionLineFields(line);
    flags = kSearchTextFields;
    for (const Keyword& k : kFields)
        if (KeywordText(k, russian_keywords) == f[0]) {
            flags = k.flags;
            break;
        }
    if (f[1] == "-")
        flags |= kSearchNegated;
    std::uint32_t op = kSearchContains;
    for (const Keyword& k : kOperators)
        if (KeywordText(k, russian_keywords) == f[2]) {
            op = k.flags;
            break;
        }
    flags |= op;
    if (f[3] == "+")
        flags |= kSearchCaseSensitive;
    needsText = flags & kSearchNeedsText;
    pattern = win::AnsiToOem(f[4]);
}

int SearchCondition::Matches(const core::MailHeader& h, std::string_view text, const SearchClock& clock) const
{
    const bool negated = (flags & kSearchNegated) != 0;
    if (flags & kSearchTextFields) {
        const bool hit = ((flags & kSearchSender) && TextMatches(FieldView(h.from), pattern, flags)) ||
                         ((flags & kSearchRecipient) && TextMatches(FieldView(h.to), pattern, flags)) ||
                         ((flags & kSearchSubject) && TextMatches(FieldView(h.subject), pattern, flags)) ||
                         ((flags & (kSearchNeedsText | kSearchText)) && needsText && TextMatches(text, pattern, flags));
        return hit != negated ? 1 : 0;
    }
    if (flags & kSearchDateTests) {
        const int r = DateTest(*this, h, clock);
        if (r < 0)
            return 0;
        return (r == 1) != negated ? 1 : 0;
    }
    if (flags & kSearchStatus) {
        for (const StatusTest& t : kStatusTests)
            if (flags & t.flag)
                return ((h.status & t.status) != 0) != negated ? 1 : 0;
        return negated ? 0 : 1;
    }
    return 0;
}

}  // namespace reader
