#pragma once
// The column places of the subject list (`RecipientPos`, `SubjectPos`, `SizePos` of section Colors), read at
// start-up and changed live by the column dialog; the lists read them at every draw.

namespace reader {

struct SubjectColumns
{
    int recipient = 200;
    int subject = 400;
    int size = 600;
};

SubjectColumns CurrentSubjectColumns();
void SetSubjectColumns(const SubjectColumns& columns);
// The three keys with their defaults.
void LoadSubjectColumns();

// The end of the column that starts at x: the smallest of the three places greater than x, else 9999 (a place
// above 9998 counts as 9999).
int ColumnEnd(const SubjectColumns& columns, int x);

}  // namespace reader
