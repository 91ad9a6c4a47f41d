#pragma once
// What the main window hands the line side once at start-up and takes back at exit: its window and the
// zeroed 172-byte ISDN status block for the serial library, and the 968-byte modem settings block with the
// list of detected modems for the mailer (BindModemSettings). The serial library gets its owner window, the
// port devices of the profile (ComDeviceSetting) and the mailer log for its notes; until the outgoing mailer
// is built, the modem settings are only kept, and that is noted once in the mailer log.

#include <array>
#include <cstdint>
#include <string>

#include "core/config/config_list.h"

namespace platform::ui {
class Dialog;
}

namespace mailer {

inline constexpr std::size_t kIsdnStatusBlockSize = 172;
inline constexpr std::size_t kModemSettingsBlockSize = 968;
using IsdnStatusBlock = std::array<std::uint8_t, kIsdnStatusBlockSize>;
using ModemSettingsBlock = std::array<std::uint8_t, kModemSettingsBlockSize>;

class LineLibraryService
{
public:
    virtual ~LineLibraryService() = default;
    // The serial library's owner window (SetOwnerWindow) and ISDN status block (IsdnSetStatusBlock).
    virtual void SetOwnerWindow(platform::ui::Dialog* window) = 0;
    virtual void IsdnSetStatusBlock(IsdnStatusBlock* block) = 0;
    // At exit, after ISDN call acceptance is off.
    virtual void IsdnRelease() = 0;
    // The mailer keeps both addresses for the whole run.
    virtual void BindModemSettings(ModemSettingsBlock* settings, core::CConfigList* detected_modems) = 0;
};

// The device of COM n: profile key `ComDevice<n>` of section `Common`, default /dev/ttyS<n-1>.
std::string ComDeviceSetting(int com_number);

// The service of the run; nullptr puts the default back.
LineLibraryService& LineLibrary();
void SetLineLibraryService(LineLibraryService* service);

}  // namespace mailer
