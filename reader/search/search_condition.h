#pragma once
// One condition of the extended search: parsed from its condition line (five TAB fields: field keyword, "-" for
// negation, operator keyword, "+" for case, pattern) and tested against a mail header and, when it needs it, the
// mail text. Keywords are English, or Russian while the UI language is Russian; both are ANSI texts.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct MailHeader;
}

namespace reader {

enum SearchFlag : std::uint32_t {
    kSearchSender = 0x00000001,     // MailHeader offset 128
    kSearchRecipient = 0x00000002,  // offset 92
    kSearchSubject = 0x00000004,    // offset 0
    kSearchText = 0x00000008,
    kSearchReceiveAge = 0x00000010,   // age since arrival (offset 176)
    kSearchCreationAge = 0x00000020,  // age since writing (the date text at offset 72)
    kSearchContains = 0x00000080,
    kSearchBegins = 0x00000100,
    kSearchYounger = 0x00000200,
    kSearchNegated = 0x00000400,
    kSearchCaseSensitive = 0x00000800,
    kSearchLastCall = 0x00001000,
    kSearchScanned = 0x00002000,
    kSearchNewOwn = 0x00004000,
    kSearchAlreadyRead = 0x00008000,
    kSearchNeverDelete = 0x00010000,
    kSearchFrozen = 0x00020000,
    kSearchStatus = 0x00040000,
    kSearchUserMarked = 0x00080000,
    kSearchMarkedRead = 0x00100000,
    kSearchNeedsText = 0x80000000,
};
inline constexpr std::uint32_t kSearchTextFields = 0x8000000F;  // "ALL": sender, recipient, subject, text
inline constexpr std::uint32_t kSearchDateTests = 0x1030;

// The keywords of the query controls in the order the combo boxes list them (ANSI, in the UI language).
std::vector<std::string> SearchFieldKeywords();
// The operators that fit a field keyword: none for LASTCALL, YOUNGER for the dates, the status operators for
// MAILSTATUS, CONTAINS and BEGINS for the rest.
std::vector<std::string> SearchOperatorKeywords(std::string_view field);
enum class SearchFieldKind { Text, Date, LastCall, Status, Unknown };
SearchFieldKind KindOfSearchField(std::string_view field);
// "? days" in the UI language: the pattern the date fields start with.
std::string DaysPlaceholder();

// What the date tests compare with.
struct SearchClock
{
    std::int64_t now = 0;
    std::int32_t last_call = 0;  // the time of "lastcall.idx"; 0 until it was read
};

struct SearchCondition
{
    std::string pattern;  // OEM
    std::uint32_t flags = 0;
    std::uint32_t needsText = 0;

    // From a condition line in the keyword language of the UI (russian_keywords: UiLanguage() is Russian).
    void Parse(std::string_view line);
    void Parse(std::string_view line, bool russian_keywords);
    // 1 when the mail meets the condition, else 0; the text (OEM) is looked at only when needsText is set.
    int Matches(const core::MailHeader& header, std::string_view text, const SearchClock& clock) const;
};

// The TAB fields of a condition line, missing ones empty; at least five.
std::vector<std::string> ConditionLineFields(std::string_view line);

}  // namespace reader
