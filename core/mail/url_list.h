#pragma once
// The URL list: the Internet resources found in the shown mail, one per line in the order found. The reader's
// URL scan fills it; the browser start and the dialog of found Internet addresses read it (UI thread).

#include "core/config/config_list.h"

namespace core {

CConfigList& UrlList();

}  // namespace core
