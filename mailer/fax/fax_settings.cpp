#include "mailer/fax/fax_settings.h"

#include <mutex>

#include "core/settings/base_paths.h"
#include "core/text/text_trim.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

constexpr int kMinimumLines = 4;
constexpr int kReplyLine = 1;
constexpr int kBaseFolderLine = 3;

std::mutex g_lock;
core::CConfigList g_settings;

}  // namespace

void LoadFaxSettings()
{
    core::CConfigList list;
    (void)list.LoadList(kFaxSettingsFile, 0);
    while (list.GetCount() < kMinimumLines)
        list.AddTail("");
    SetFaxSettings(list);
}

core::CConfigList FaxSettingsCopy()
{
    const std::lock_guard lock(g_lock);
    return g_settings;
}

void SetFaxSettings(const core::CConfigList& list)
{
    const std::lock_guard lock(g_lock);
    g_settings = list;
}

std::string FaxReplyText()
{
    const std::string reply = core::Trimmed(FaxSettingsCopy().GetAt(kReplyLine));
    return reply.empty() || reply == "-" ? std::string(kDefaultFaxReply) : reply;
}

bool FaxFallsBackTo19200()
{
    return FaxSettingsCopy().INT1 == 1;
}

std::string FaxBaseFolder(const core::CConfigList& settings)
{
    const std::string base = core::Trimmed(settings.GetAt(kBaseFolderLine));
    if (base.empty())
        return platform::win::JoinPath(core::BasePath(), kDefaultFaxFolder);
    if (platform::win::IsPathSeparator(base.front()))
        return base;
    return platform::win::JoinPath(core::BasePath(), base);
}

}  // namespace mailer
