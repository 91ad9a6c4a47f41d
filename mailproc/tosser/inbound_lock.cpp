#include "mailproc/tosser/inbound_lock.h"

namespace mailproc {

std::recursive_mutex& InboundLock()
{
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace mailproc
