#include "reader/lists/subject_columns.h"

#include <algorithm>
#include <mutex>

#include "core/settings/profile_settings.h"

namespace reader {

namespace {

constexpr int kNoEnd = 9999;

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

SubjectColumns& Columns()
{
    static SubjectColumns columns;
    return columns;
}

}  // namespace

SubjectColumns CurrentSubjectColumns()
{
    std::lock_guard lock(Lock());
    return Columns();
}

void SetSubjectColumns(const SubjectColumns& columns)
{
    std::lock_guard lock(Lock());
    Columns() = columns;
}

void LoadSubjectColumns()
{
    SubjectColumns c;
    c.recipient = core::ProfileGetInt(core::ProfileSection::Colors, "RecipientPos", 200);
    c.subject = core::ProfileGetInt(core::ProfileSection::Colors, "SubjectPos", 400);
    c.size = core::ProfileGetInt(core::ProfileSection::Colors, "SizePos", 600);
    SetSubjectColumns(c);
}

int ColumnEnd(const SubjectColumns& columns, int x)
{
    int end = kNoEnd;
    for (const int place : {columns.recipient, columns.subject, columns.size}) {
        const int p = std::min(place, kNoEnd);
        if (p > x)
            end = std::min(end, p);
    }
    return end;
}

}  // namespace reader
