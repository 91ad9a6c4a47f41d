#include "core/config/boss_list.h"

#include <string>
#include <vector>

#include "core/config/config_list.h"
#include "core/settings/settings_loaders.h"

namespace core {

void LoadBossList(CConfigList& list)
{
    std::vector<std::string> lines;
    LoadBossList(lines);
    list.Assign(std::move(lines));
}

void SaveBossList(const CConfigList& list)
{
    SaveBossList(list.Items());
}

}  // namespace core
