#include "core/msgbase/user_area_order.h"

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
    (void)list.SaveList(kUserAreaOrderFile, 0);
}

}  // namespace core
