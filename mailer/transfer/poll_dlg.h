#pragma once
// CPollDlg: "Poll a foreign system". The system, typed as a name or an address, gets an outbound folder with
// an empty packet in it, so that the next rescan of the queue lists it and the next call polls it.

#include <ctime>
#include <string>

#include "platform/ui/dialog.h"

namespace mailer {

// The own address toward a system: field 4 of its boss line, else of the first boss line; empty without one.
std::string OwnAddressToward(const std::string& address);

// The poll packet in the folder: "%08X" of the time, no extension, the 58-byte header from the own address to
// the system with an empty password, then two zero bytes. Its path, or empty when it could not be written.
std::string WritePollPacket(const std::string& directory, const std::string& own_address, const std::string& address,
                            std::time_t now);

class CPollDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kSystem = 1078,
        kSystemLabel = 1079,
    };
    static constexpr const char* kDialogKey = "IDD_MANUAL_POLL";

    CPollDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace mailer
