#include "reader/mainwnd/configuration_lists.h"

namespace reader {

ConfigurationLists& StartupLists()
{
    static ConfigurationLists lists;
    return lists;
}

}  // namespace reader
