#pragma once
// Looking a key up in the text of the message catalog "VeskMsg.def": sections "SECTION <name>", comment lines
// beginning with ';', message lines holding the key within their first five characters and the text between
// the first two double quotes; a '+' right behind a closing quote joins the next quoted piece, a backslash in
// the text is a line break. Lines are read in pieces of at most 298 characters, as the catalog was written for.

#include <string>
#include <string_view>

namespace core {

constexpr std::size_t kCatalogPieceLength = 298;
constexpr std::size_t kMaxCatalogText = 299;

enum class CatalogStatus { Found, KeyNotFound, BadLine };

struct CatalogEntry
{
    CatalogStatus status = CatalogStatus::KeyNotFound;
    std::string key;   // the first word of the line found: the full key
    std::string text;  // joined, with line breaks, at most 299 characters
};

// The section names of the UI languages: "USA", "GERMANY", "RUSSIAN".
const char* CatalogSectionName(int ui_language);

// Looks the key up in the section of a catalog's bytes.
CatalogEntry FindCatalogEntry(std::string_view catalog, std::string_view section, std::string_view key);

}  // namespace core
