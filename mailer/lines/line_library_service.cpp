#include "mailer/lines/line_library_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace mailer {

namespace {

class NotBuiltLineLibrary final : public LineLibraryService
{
public:
    void SetOwnerWindow(platform::ui::Dialog*) override
    {
        core::NoteNotBuilt(m_noted, core::kMailerLog, "Serial and ISDN lines");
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

constinit core::ServiceSlot<LineLibraryService, NotBuiltLineLibrary> g_slot;

}  // namespace

LineLibraryService& LineLibrary()
{
    return g_slot.Get();
}

void SetLineLibraryService(LineLibraryService* service)
{
    g_slot.Set(service);
}

}  // namespace mailer
