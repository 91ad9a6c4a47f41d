#include "mailproc/inbound/nodediff_pending.h"

#include "core/config/config_list.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/find_file.h"

namespace mailproc {

int AnyNodediffPending()
{
    core::CConfigList nodelists;
    (void)nodelists.LoadList("nodelist.cfg", 0);
    const std::string inbound = core::InboundPath();
    for (int i = 0; i < nodelists.GetCount(); ++i) {
        const std::string name = nodelists.GetItemField(i, 2);
        if (name.empty())
            continue;
        for (const auto& found : platform::win::FindFiles(core::MakePath(inbound, name + ".*")))
            if (!found.is_directory)
                return 1;
    }
    return 0;
}

}  // namespace mailproc
