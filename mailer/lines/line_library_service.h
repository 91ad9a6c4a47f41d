#pragma once
// What the main window hands the line side once at start-up and takes back at exit: its window and the
// zeroed 172-byte ISDN status block for the serial library, and the 968-byte modem settings block with the
// list of detected modems for the mailer (BindModemSettings). The serial library gets its owner window, the
// port devices of the profile (ComDeviceSetting) and the mailer log for its notes; the bound block becomes the
// shared modem record (core::SharedModemSettings) that the mailer reads whenever it opens a line and the modem
// setup loads, and the bound list is the detected-modem list of the run (DetectedModemList).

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
// A block that goes away while bound is no longer the shared record (its values stay the shared record's).
struct ModemSettingsBlock : std::array<std::uint8_t, kModemSettingsBlockSize>
{
    ~ModemSettingsBlock();
};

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

// The detected-modem list bound at start-up (one line per modem: model, TAB, its key); before that, or after
// its block went away, a list of this room for the run. Used on the user-interface thread only.
core::CConfigList& DetectedModemList();

// The device of COM n: profile key `ComDevice<n>` of section `Common`, default /dev/ttyS<n-1>.
std::string ComDeviceSetting(int com_number);

// The service of the run; nullptr puts the default back.
LineLibraryService& LineLibrary();
void SetLineLibraryService(LineLibraryService* service);

}  // namespace mailer
