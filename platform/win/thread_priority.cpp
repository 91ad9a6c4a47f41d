#include "platform/win/thread_priority.h"

#include <pthread.h>
#include <sched.h>

namespace platform::win {

bool SetCurrentThreadIdle()
{
    sched_param param{};
    param.sched_priority = 0;
    return pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0;
}

}  // namespace platform::win
