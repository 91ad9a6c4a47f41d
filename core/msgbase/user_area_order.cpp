#include "core/msgbase/user_area_order.h"

#include "core/msgbase/msgbase_env.h"

namespace core {

CConfigList& UserAreaOrderList()
{
    static CConfigList list;
    return list;
}

std::recursive_mutex& UserAreaOrderLock()
{
    static std::recursive_mutex lock;
    return lock;
}

void AppendToUserAreaOrder(std::string_view tag)
{
    std::lock_guard lock(UserAreaOrderLock());
    CConfigList& list = UserAreaOrderList();
    if (list.IsEmpty())
        return;
    list.AddTail(tag);
    env::SaveList(list, kUserAreaOrderFile);
}

}  // namespace core
