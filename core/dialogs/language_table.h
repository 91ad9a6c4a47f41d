#pragma once
// The language table: the entries of one language's section of "lang.def", in file order. A dialog's block
// is its dialog key, its caption, then one text per control it translates. The file: "@SECTION GERMANY" or
// "@SECTION RUSSIAN" opens a section, a line beginning with '@' ends it; lines beginning with a blank or '/'
// and empty lines are comments; "$text" is an entry (line end included), "\"text\"" an entry without quotes.

#include <string>
#include <string_view>
#include <vector>

namespace core {

constexpr const char* kLanguageFileName = "lang.def";
constexpr std::size_t kLanguageLineLength = 398;  // characters a line is read in, its line end included

struct LanguageSection
{
    std::vector<std::string> entries;
    std::vector<int> unclosed_lines;  // line numbers (from 1) of quoted entries without a closing quote
};

// The entries of the language's section (1 German, 2 Russian) of a file's bytes.
LanguageSection ParseLanguageSection(std::string_view file, int language);

// Fills the process-wide table from "lang.def" in the current folder for language 1 or 2 ("E_CANLOLANF" when
// the file cannot be read, "E_FINLDEF" with the line number for an unclosed quote); other languages do nothing.
void LoadLanguageTable(int language);
std::vector<std::string> LanguageTable();
void SetLanguageTable(std::vector<std::string> entries);

}  // namespace core
