#pragma once
// The rows of the extended search's result list and their format, the list "resudisp.cfg": line 0 the format
// string of the letters " ASETIDKXY", line 1 the tab stops (one decimal number per 'T', comma-separated).

#include <cstdint>
#include <string>
#include <string_view>

namespace core {
struct MailHeader;
}

namespace reader {

inline constexpr const char* kResultFormatFile = "resudisp.cfg";
inline constexpr const char* kDefaultResultFormat = "ATSTI";
inline constexpr const char* kDefaultResultTabs = "72,154";
inline constexpr const char* kResultFormatLetters = " ASETIDKXY";

// The row of a hit: the format's columns, then "\t<header number>\t<stamp>", converted from OEM to ANSI.
std::string FormatResultRow(std::string_view format, const core::MailHeader& header, std::string_view area_tag);

// What opens a result: the tag (first field) and the header number and stamp (the last two fields), whatever
// the format made in between. false when the row has fewer than three fields or the numbers do not read.
struct ResultKey
{
    std::string tag;
    int header_number = 0;
    std::uint32_t stamp = 0;
};
bool ParseResultRow(std::string_view row, ResultKey& out);

// The checks of the format dialog's Save in their order: an empty key when both texts pass, else the catalog
// key and, for the character errors, the character.
struct FormatCheck
{
    std::string key;
    std::string character;
};
FormatCheck CheckResultFormat(std::string_view format, std::string_view tabs);
// The check of Apply: only the tabs' characters.
FormatCheck CheckResultTabs(std::string_view tabs);

// The format of the run, loaded at start-up with the other lists; the dialog writes it, the search thread reads
// it for each row, so every access goes through these (under one lock).
struct ResultFormat
{
    std::string format;
    std::string tabs;
};
// Reads "resudisp.cfg"; when it holds nothing, the default is set and saved.
void LoadResultFormat();
ResultFormat CurrentResultFormat();
// Stores both lines and saves the file; false when it could not be written.
bool StoreResultFormat(const ResultFormat& format);

}  // namespace reader
