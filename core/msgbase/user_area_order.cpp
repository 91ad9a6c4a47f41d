#include "core/msgbase/user_area_order.h"

#include <set>

#include "platform/win/code_page.h"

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
    const std::string one(tag);
    AppendToUserAreaOrder(std::span<const std::string>(&one, 1));
}

void AppendToUserAreaOrder(std::span<const std::string> tags)
{
    std::lock_guard lock(UserAreaOrderLock());
    CConfigList& list = UserAreaOrderList();
    if (list.IsEmpty())
        return;
    std::set<std::string> present;
    for (int i = 0; i < list.GetCount(); ++i)
        present.insert(platform::win::UpperAnsi(list.GetItemField(i, 0)));
    bool added = false;
    for (const std::string& tag : tags) {
        if (present.insert(platform::win::UpperAnsi(tag)).second) {
            list.AddTail(tag);
            added = true;
        }
    }
    if (added)
        (void)list.SaveList(kUserAreaOrderFile, 0);
}

}  // namespace core
