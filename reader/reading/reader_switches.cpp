#include "reader/reading/reader_switches.h"

#include <mutex>

#include "core/settings/profile_settings.h"

namespace reader {

namespace {

constexpr std::size_t kNameMax = 99;

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

ReaderSwitches& Switches()
{
    static ReaderSwitches switches;
    return switches;
}

}  // namespace

ReaderSwitches CurrentReaderSwitches()
{
    std::lock_guard lock(Lock());
    return Switches();
}

void SetReaderSwitches(const ReaderSwitches& switches)
{
    std::lock_guard lock(Lock());
    Switches() = switches;
}

void LoadReaderSwitches()
{
    using core::ProfileGetInt;
    using core::ProfileSection;
    ReaderSwitches s;
    s.view_oem = ProfileGetInt(ProfileSection::Colors, "ViewOem", 0) != 0;
    s.short_area_list = ProfileGetInt(ProfileSection::Common, "ShortAreaList", 0) != 0;
    s.blink_scroll_lock = ProfileGetInt(ProfileSection::Common, "NoBlinkScrollLock", 0) != 0;
    s.repeat_quote = ProfileGetInt(ProfileSection::Editor, "RepeatQuote", 1) != 0;
    s.multi_space = ProfileGetInt(ProfileSection::Editor, "MultiSpace", 0) != 0;
    s.nodelist_location = ProfileGetInt(ProfileSection::Editor, "NdlPrefer", 0) != 0;
    s.first_name = core::ProfileGetCommonString("FirstName", "", kNameMax);
    s.second_name = core::ProfileGetCommonString("SecondName", "", kNameMax);
    SetReaderSwitches(s);
}

}  // namespace reader
