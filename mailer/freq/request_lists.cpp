#include "mailer/freq/request_lists.h"

#include <mutex>

#include "core/config/config_list.h"

namespace mailer {

namespace {

struct Lists
{
    std::mutex lock;
    core::CConfigList magics;
    core::CConfigList paths;
};

Lists& TheLists()
{
    static Lists lists;
    return lists;
}

core::CConfigList& ListOf(Lists& l, RequestList list)
{
    return list == RequestList::Magics ? l.magics : l.paths;
}

const char* FileOf(RequestList list)
{
    return list == RequestList::Magics ? kMagicListFile : kRequestPathFile;
}

}  // namespace

std::vector<std::string> RequestListLines(RequestList list)
{
    Lists& l = TheLists();
    std::lock_guard lock(l.lock);
    core::CConfigList& items = ListOf(l, list);
    if (items.IsEmpty())
        (void)items.LoadList(FileOf(list), 0);
    return items.Items();
}

bool SaveRequestList(RequestList list, std::vector<std::string> lines)
{
    Lists& l = TheLists();
    std::lock_guard lock(l.lock);
    core::CConfigList& items = ListOf(l, list);
    items.Assign(std::move(lines));
    return items.SaveList(FileOf(list), 0) == 1;
}

std::vector<std::string> ReloadRequestList(RequestList list)
{
    Lists& l = TheLists();
    std::lock_guard lock(l.lock);
    core::CConfigList& items = ListOf(l, list);
    (void)items.LoadList(FileOf(list), 0);
    return items.Items();
}

}  // namespace mailer
