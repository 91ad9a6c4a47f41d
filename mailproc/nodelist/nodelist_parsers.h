#pragma once
// The line parsers of the four kinds of lists and how a pointlist's kind is told. A parser moves the current
// address and name along line by line; the address carries over from line to line and from list to list.

#include <string>
#include <string_view>

#include "mailproc/nodelist/nodelist_index_files.h"

namespace mailproc {

struct ListCursor
{
    NodeAddress address;
    std::string name;       // the sysop stored with the next entry (at most 35 characters)
    bool new_zone = false;  // the last line parsed began a zone ("Zone" line of a nodelist)
};

// Each answers 1 when the line yields an index entry for the cursor's address and name, else 0.
int ParseNodelistLine(std::string_view line, ListCursor& cursor);        // type 0
int ParsePointlistHostLine(std::string_view line, ListCursor& cursor);   // type 1
int ParsePointlistPointLine(std::string_view line, ListCursor& cursor);  // type 2
int ParseBossPointlistLine(std::string_view line, ListCursor& cursor);   // type 3
int ParseListLine(std::int32_t type, std::string_view line, ListCursor& cursor);

// The kind of a pointlist from the first words of its first 600 lines: more than 3 "Boss" lines make type 3,
// else more than 10 "Point" lines type 2, else type 1. -1 when the file cannot be opened.
int DetectPointlistType(const std::string& path);

}  // namespace mailproc
