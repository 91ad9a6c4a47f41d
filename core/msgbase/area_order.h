#pragma once
// Order of the area list: the first two records (NETMAIL, LOCALMAIL) stay in place; the rest sort by tag, byte
// by byte, with every auto-save area ("ASAVED:  " prefix) after every other area.

#include <vector>

#include "core/msgbase/area_record.h"

namespace core {

// True when a sorts before b (tags compared without the auto-save prefix, as unsigned bytes, case-sensitive).
bool AreaSortsBefore(const AreaRecord& a, const AreaRecord& b);

// Sorts records 2.. of the list, then gives every record its position as index and -1 as sort stamp. Records
// with equal keys keep their order.
void SortAreaList(std::vector<AreaRecord>& areas);

}  // namespace core
