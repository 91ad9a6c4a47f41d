#pragma once
// "Find Next" of the simple search: the next mail of the shown area's list, up or down from the selected one,
// whose header fields or prepared text hold the pattern ('?' matches any character). A hit is selected (alone
// or added to the selection), shown, and its text scrolled to the line of the first hit.

#include <string>

#include "reader/search/search_state.h"

namespace reader {

class SearchHost;

enum class FindOutcome {
    Nothing,   // no list or no pattern: nothing was searched
    Found,     // the mail is shown; the status tells where the pattern was
    NotFound,  // past the end of the list
    Close,     // a header or a text could not be read (or no memory): the window closes
};

struct FindResult
{
    FindOutcome outcome = FindOutcome::Nothing;
    std::string status;  // the status field's new text (UI language)
    int row = -1;        // the found row
    int text_line = 0;   // the line of the prepared text with the first hit
};

// One "Find Next" with the settings; a hit in direction Downward or Everywhere sets the direction to Downward.
FindResult FindNextMail(SearchSettings& settings, SearchHost& host);

}  // namespace reader
