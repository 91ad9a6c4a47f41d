#include "core/costs/cost_lists.h"

#include <mutex>
#include <utility>

namespace core {

namespace {

std::mutex g_lock;

CConfigList& Zones()
{
    static CConfigList list;
    return list;
}

CConfigList& Prices()
{
    static CConfigList list;
    return list;
}

int Reload(CConfigList& target, const char* file)
{
    CConfigList list;
    const int loaded = list.LoadList(file, 0);
    std::lock_guard lock(g_lock);
    target = std::move(list);
    return loaded;
}

}  // namespace

std::string DefaultCostZoneLine()
{
    // "Bitte <a-umlaut>ndern! Change me! " and "Izmenite!" in Cyrillic, as the bytes of their code pages.
    return "Default\tBitte \xE4ndern! Change me! \xC8\xE7\xEC\xE5\xED\xE8\xF2\xE5!";
}

CConfigList CostZoneList()
{
    std::lock_guard lock(g_lock);
    return Zones();
}

void SetCostZoneList(CConfigList list)
{
    std::lock_guard lock(g_lock);
    Zones() = std::move(list);
}

CConfigList CostPriceList()
{
    std::lock_guard lock(g_lock);
    return Prices();
}

void SetCostPriceList(CConfigList list)
{
    std::lock_guard lock(g_lock);
    Prices() = std::move(list);
}

void LoadCostLists()
{
    (void)ReloadCostPriceList();
    (void)ReloadCostZoneList();
}

int ReloadCostZoneList()
{
    const int loaded = Reload(Zones(), kCostZoneFile);
    std::lock_guard lock(g_lock);
    if (Zones().IsEmpty())
        Zones().AddTail(DefaultCostZoneLine());
    return loaded;
}

int ReloadCostPriceList()
{
    return Reload(Prices(), kCostPriceFile);
}

}  // namespace core
