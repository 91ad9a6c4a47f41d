#include "mailer/lines/line_library_service.h"

#include <atomic>

#include "core/lines/modem_settings.h"
#include "core/logs/mailer_log.h"
#include "core/settings/profile_settings.h"
#include "core/util/service_slot.h"
#include "platform/serial/com_port.h"
#include "platform/serial/isdn.h"
#include "platform/serial/library_owner.h"

namespace mailer {

namespace {

std::atomic<const ModemSettingsBlock*> g_bound_block{nullptr};
std::atomic<core::CConfigList*> g_bound_list{nullptr};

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
        core::BindSharedModemRecord(settings);
        g_bound_block = settings;
        g_bound_list = settings ? detected_modems : nullptr;
    }
};

constinit core::ServiceSlot<LineLibraryService, SerialLineLibrary> g_slot;

}  // namespace

ModemSettingsBlock::~ModemSettingsBlock()
{
    core::ReleaseSharedModemRecord(this);
    const ModemSettingsBlock* self = this;
    if (g_bound_block.compare_exchange_strong(self, nullptr))
        g_bound_list = nullptr;
}

core::CConfigList& DetectedModemList()
{
    static core::CConfigList own;
    core::CConfigList* bound = g_bound_list;
    return bound ? *bound : own;
}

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
