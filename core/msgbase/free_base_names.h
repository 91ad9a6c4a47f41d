#pragma once
// Which file base names ("00000000" to "00000999") a new area may take. A name is taken when a record of the
// list uses it, or when files of that name exist that are not empty: they belong to an area the list no longer
// names and are never inherited. Empty files of a name that no record uses (left by an area whose list was never
// saved) do not block it: the next new area takes the name and its empty files. The state is built from the list
// and one reading of the folder when it is first needed after the list changed, and kept by the additions since.

#include <string>
#include <vector>

#include "core/msgbase/area_record.h"

namespace core::areadb {

class FreeBaseNames
{
public:
    // The list changed in a way the additions do not tell (load, edits, a restored snapshot).
    void Invalidate() { m_valid = false; }
    // Takes the first free name; false when every name is taken.
    [[nodiscard]] bool Take(const std::vector<AreaRecord>& areas, const std::string& folder, std::string& out);
    // A name an area got otherwise (the area dialog may choose one).
    void MarkTaken(const std::string& name);

private:
    void Build(const std::vector<AreaRecord>& areas, const std::string& folder);

    bool m_valid = false;
    std::vector<bool> m_taken;
    int m_next = 0;  // no name below this one is free
};

}  // namespace core::areadb
