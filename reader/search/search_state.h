#pragma once
// The search settings the whole program shares: the simple search's and the search and replace's options
// (profile section Search), the last pattern, and the highlight of a found mail in the reader's text list.

#include <atomic>
#include <string>

namespace reader {

inline constexpr std::size_t kMaxLastPattern = 99;

enum SearchDirection : int { kSearchUpward = 0, kSearchDownward = 1, kSearchEverywhere = 2 };

struct SearchSettings
{
    std::string pattern;                // `SearchPattern`
    bool show_results = true;           // `ShowResults`: "Ever highlight"
    bool ignore_case = true;            // `IgnoreCase`
    bool in_header = true;              // `InHeader`
    bool in_text = true;                // `InText`
    bool user_convert = false;          // `UserConvert`: the typing replacements go into the pattern first
    int direction = kSearchEverywhere;  // `Direction`
    bool multiselect = false;           // `Multiselect`
};

// Section Search; user_convert_default is 0 for the simple search and 1 for search and replace.
SearchSettings ReadSearchSettings(bool user_convert_default);
void StoreSearchSettings(const SearchSettings& settings);

// The program-wide state, written on the user-interface thread.
struct SharedSearchState
{
    std::string last_pattern;  // at most kMaxLastPattern characters
    bool show_results = true;
    bool ignore_case = true;
    bool in_header = true;
    bool in_text = true;
    bool user_convert = false;
    std::uint32_t found_stamp = 0;  // the offset-172 stamp of the mail last found
};
SharedSearchState& SearchState();
void SetLastPattern(const std::string& pattern);

// The highlight of a hit in the reader's text list (its TextSearchHighlight): on with "Ever highlight", the last
// pattern, and the countdown at 2, which the reader takes down by one for each mail it shows.
void StartHighlight(const SearchSettings& settings);

// "Search again": the next simple search window that is created runs Find Next at once, and clears it.
void RequestSearchAgain();
bool TakeSearchAgain();

}  // namespace reader
