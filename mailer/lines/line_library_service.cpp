#include "mailer/lines/line_library_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"

namespace mailer {

namespace {

class NotBuiltLineLibrary final : public LineLibraryService
{
public:
    void SetOwnerWindow(platform::ui::Dialog*) override
    {
        std::call_once(m_noted,
                       [] { core::WriteLog(core::kMailerLog, "Serial and ISDN lines: not available in this build"); });
    }
    void IsdnSetStatusBlock(IsdnStatusBlock* block) override { m_isdn = block; }
    void IsdnRelease() override { m_isdn = nullptr; }
    void BindModemSettings(ModemSettingsBlock* settings, core::CConfigList* detected_modems) override
    {
        m_settings = settings;
        m_detected = detected_modems;
    }

private:
    std::once_flag m_noted;
    std::atomic<IsdnStatusBlock*> m_isdn{nullptr};
    std::atomic<ModemSettingsBlock*> m_settings{nullptr};
    std::atomic<core::CConfigList*> m_detected{nullptr};
};

NotBuiltLineLibrary& StandIn()
{
    static NotBuiltLineLibrary service;
    return service;
}

std::atomic<LineLibraryService*> g_service{nullptr};

}  // namespace

LineLibraryService& LineLibrary()
{
    LineLibraryService* service = g_service.load();
    return service ? *service : StandIn();
}

void SetLineLibraryService(LineLibraryService* service)
{
    g_service = service;
}

}  // namespace mailer
