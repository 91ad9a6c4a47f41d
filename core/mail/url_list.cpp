#include "core/mail/url_list.h"

namespace core {

CConfigList& UrlList()
{
    static CConfigList list;
    return list;
}

}  // namespace core
