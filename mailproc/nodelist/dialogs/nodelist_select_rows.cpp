#include "mailproc/nodelist/dialogs/nodelist_select_rows.h"

#include <algorithm>
#include <cstdio>

#include "core/config/tab_fields.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

std::string CutAtLineFeed(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// Nodelist texts are in the OEM code page, the window shows ANSI; the address book's entries are ANSI already.
std::string Shown(const core::NodeInfo& info, const std::string& text)
{
    return info.phone == core::kAddressBookPhone ? text : platform::win::OemToAnsi(text);
}

std::string Column(const std::string& line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

}  // namespace

std::vector<PickerRow> BuildPickerRows(const std::vector<core::NodeInfo>& results, const AddressLookup& lookup)
{
    std::vector<PickerRow> rows;
    rows.reserve(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        const core::NodeInfo& result = results[i];
        core::NodeInfo found;
        const core::NodeInfo& shown = lookup && lookup(result, found) ? found : result;
        char address[32];
        std::snprintf(address, sizeof address, "%d:%d/%d.%d", result.zone, result.net, result.node, result.point);
        rows.push_back({Shown(result, result.sysop) + '\t' + address + '\t' + Shown(shown, CutAtLineFeed(shown.rest)) +
                            '\t' + Shown(shown, shown.system) + '\t' + Shown(shown, shown.location) + '\t' +
                            Shown(shown, shown.phone),
                        static_cast<int>(i)});
    }
    return rows;
}

void SortPickerRows(std::vector<PickerRow>& rows, int column)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const PickerRow& a, const PickerRow& b) {
        return platform::win::CompareNoCaseAnsi(Column(a.line, column), Column(b.line, column)) < 0;
    });
}

}  // namespace mailproc
