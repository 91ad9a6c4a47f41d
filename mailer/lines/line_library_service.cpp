#include "mailer/lines/line_library_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"
#include "core/logs/mailer_log.h"
#include "core/settings/profile_settings.h"
#include "core/util/service_slot.h"
#include "platform/serial/com_port.h"
#include "platform/serial/isdn.h"
#include "platform/serial/library_owner.h"

namespace mailer {

namespace {

class SerialLineLibrary final : public LineLibraryService
{
public:
    void SetOwnerWindow(platform::ui::Dialog* window) override
    {
        platform::serial::SetLibraryLog([](std::string_view text) { core::MailerLogLine(text); });
        platform::serial::SetPortDeviceResolver(ComDeviceSetting);
        platform::serial::SetOwnerWindow(window);
    }
    void IsdnSetStatusBlock(IsdnStatusBlock* block) override
    {
        platform::serial::IsdnSetStatusBlock(block ? block->data() : nullptr);
    }
    void IsdnRelease() override { platform::serial::IsdnRelease(); }
    void BindModemSettings(ModemSettingsBlock* settings, core::CConfigList* detected_modems) override
    {
        m_settings = settings;
        m_detected = detected_modems;
        core::NoteNotBuilt(m_noted, core::kMailerLog, "Modem settings of the outgoing mailer");
    }

private:
    std::once_flag m_noted;
    std::atomic<ModemSettingsBlock*> m_settings{nullptr};
    std::atomic<core::CConfigList*> m_detected{nullptr};
};

constinit core::ServiceSlot<LineLibraryService, SerialLineLibrary> g_slot;

}  // namespace

std::string ComDeviceSetting(int com_number)
{
    const std::string fallback = "/dev/ttyS" + std::to_string(com_number - 1);
    return core::ProfileGetString(core::ProfileSection::Common, "ComDevice" + std::to_string(com_number), fallback);
}

LineLibraryService& LineLibrary()
{
    return g_slot.Get();
}

void SetLineLibraryService(LineLibraryService* service)
{
    g_slot.Set(service);
}

}  // namespace mailer
