#include "core/lines/line_lists.h"

#include <atomic>
#include <mutex>

#include "core/settings/profile_settings.h"

namespace core {

namespace {

std::mutex g_lock;
CConfigList g_isdn_accept;
CConfigList g_incoming_times;
CConfigList g_dial_break;
CConfigList g_redial;
std::atomic<bool> g_times_changed{false};

CConfigList Copy(const CConfigList& list)
{
    const std::lock_guard lock(g_lock);
    return list;
}

void Replace(CConfigList& list, const CConfigList& with)
{
    const std::lock_guard lock(g_lock);
    list = with;
}

CConfigList Loaded(const char* name)
{
    CConfigList list;
    (void)list.LoadList(name, 0);
    return list;
}

}  // namespace

void LoadLineLists()
{
    SetIsdnAcceptList(Loaded(kIsdnAcceptFile));
    SetDialBreakList(Loaded(kDialBreakFile));
    SetIncomingTimesList(Loaded(kIncomingTimesFile));
}

CConfigList IsdnAcceptListCopy()
{
    return Copy(g_isdn_accept);
}
void SetIsdnAcceptList(const CConfigList& list)
{
    Replace(g_isdn_accept, list);
}
CConfigList IncomingTimesListCopy()
{
    return Copy(g_incoming_times);
}
void SetIncomingTimesList(const CConfigList& list)
{
    Replace(g_incoming_times, list);
}
CConfigList DialBreakListCopy()
{
    return Copy(g_dial_break);
}
void SetDialBreakList(const CConfigList& list)
{
    Replace(g_dial_break, list);
}

void LoadRedialList()
{
    CConfigList list;
    list.AddTail(ProfileGetString(ProfileSection::Timeouts, "TryCounter", "999"));
    list.AddTail(ProfileGetString(ProfileSection::Timeouts, "WaitTime", "3"));
    list.AddTail(ProfileGetString(ProfileSection::Timeouts, "LoopCounter", "100"));
    SetRedialList(list);
}
CConfigList RedialListCopy()
{
    return Copy(g_redial);
}
void SetRedialList(const CConfigList& list)
{
    Replace(g_redial, list);
}

void NoteIncomingTimesChanged()
{
    g_times_changed = true;
}
bool TakeIncomingTimesChanged()
{
    return g_times_changed.exchange(false);
}

}  // namespace core
