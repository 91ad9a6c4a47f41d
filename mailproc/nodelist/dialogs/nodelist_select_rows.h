#pragma once
// The rows of the node picker: one TAB line per found system (sysop, address, flags, system, location, phone),
// each keeping the index of its result, so that sorting the rows never changes what a choice means.

#include <functional>
#include <string>
#include <vector>

#include "core/address/node_info.h"

namespace mailproc {

struct PickerRow
{
    std::string line;
    int result = 0;  // index into the results the picker was given
};

// Columns of a row.
enum PickerColumn : int {
    kPickerSysop = 0,
    kPickerAddress = 1,
    kPickerFlags = 2,
    kPickerSystem = 3,
    kPickerLocation = 4,
    kPickerPhone = 5,
};

// A found system looked up again by its address: the look-up's answer, or nothing.
using AddressLookup = std::function<bool(const core::NodeInfo& result, core::NodeInfo& out)>;

// "%s\t%d:%d/%d.%d\t%s\t%s\t%s\t%s": the result's sysop and address; flags (the rest cut at its first LF),
// system, location and phone from the look-up by address, or from the result itself when that finds nothing.
// Texts of the nodelist come in the ANSI code page the window shows.
std::vector<PickerRow> BuildPickerRows(const std::vector<core::NodeInfo>& results, const AddressLookup& lookup);
// By one column, as text without regard to case; rows of equal texts keep their order.
void SortPickerRows(std::vector<PickerRow>& rows, int column);

}  // namespace mailproc
