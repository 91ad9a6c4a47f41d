#include "core/msgbase/area_order.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace core {
namespace {

int CompareBytes(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool AreaSortsBefore(const AreaRecord& a, const AreaRecord& b)
{
    const std::string ta = a.tag.Get();
    const std::string tb = b.tag.Get();
    const bool sa = ta.starts_with(kAutoSavePrefix);
    const bool sb = tb.starts_with(kAutoSavePrefix);
    if (sa != sb)
        return sb;  // a plain tag comes first
    std::string_view va = ta, vb = tb;
    if (sa) {
        va.remove_prefix(kAutoSavePrefix.size());
        vb.remove_prefix(kAutoSavePrefix.size());
    }
    return CompareBytes(va, vb) < 0;
}

void SortAreaList(std::vector<AreaRecord>& areas)
{
    if (areas.size() > 2)
        std::stable_sort(areas.begin() + 2, areas.end(), AreaSortsBefore);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        areas[i].index = static_cast<std::int32_t>(i);
        areas[i].sort_stamp = -1;
    }
}

}  // namespace core
