#include "core/mail/kludge_lists.h"

#include <mutex>
#include <optional>

#include "core/settings/profile_settings.h"
#include "core/text/text_trim.h"

namespace core {
namespace {

struct RunKludges
{
    std::mutex lock;
    std::optional<std::vector<std::string>> hidden;
    std::vector<std::string> extra;
};

RunKludges& Run()
{
    static RunKludges run;
    return run;
}

}  // namespace

void LoadHiddenKludges(CConfigList& list, bool defaults)
{
    std::string value = ProfileGetString(ProfileSection::Editor, "HiddenKludges", kDefaultHiddenKludges);
    TrimString(value);
    if (value.empty() || defaults)
        value = kDefaultHiddenKludges;
    list.SplitByChar(value, ';', false);
}

std::vector<std::string> HiddenKludgeNames()
{
    RunKludges& r = Run();
    std::lock_guard lock(r.lock);
    if (!r.hidden) {
        CConfigList list;
        LoadHiddenKludges(list, false);
        r.hidden = list.Items();
    }
    return *r.hidden;
}

void SetHiddenKludges(const CConfigList& list)
{
    RunKludges& r = Run();
    std::lock_guard lock(r.lock);
    r.hidden = list.Items();
}

std::vector<std::string> ExtraKludgeLines()
{
    RunKludges& r = Run();
    std::lock_guard lock(r.lock);
    return r.extra;
}

void SetExtraKludges(const CConfigList& list)
{
    RunKludges& r = Run();
    std::lock_guard lock(r.lock);
    r.extra = list.Items();
}

void BuildExtraKludges(std::string& out, bool crlf)
{
    out.clear();
    for (const auto& entry : ExtraKludgeLines()) {
        out += '\x01';
        out += entry;
        out += crlf ? "\r\n" : "\r";
    }
}

}  // namespace core
