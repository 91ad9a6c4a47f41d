#pragma once
// CModemCfgDlg: "Modem setup", the settings record of the first or the second modem ("modem.cfg",
// "modem2.cfg"). It works on the shared modem record, which holds the first modem's values again when it
// closes. "Retrieve settings" takes port, speed, init strings and answer command from a modem installed on the
// system (CModemSelectDlg chooses it); nothing is saved until Save.

#include <functional>
#include <optional>
#include <string_view>

#include "core/lines/installed_modems.h"
#include "core/lines/modem_settings.h"
#include "platform/ui/dialog.h"

namespace mailer {

// The COM number of the COM list's text: its fourth character's digit ("COM3" gives 3); none for a text of 3
// characters or less.
std::optional<int> ComPortOfText(std::string_view text);

// The tree the retrieval reads: by default the serial devices of this system; tests give their own.
using InstalledModemSource = std::function<core::ModemKey()>;
void SetInstalledModemSource(InstalledModemSource source);

class CModemCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kInit1 = 1124,
        kInit2 = 1125,
        kInit3 = 1126,
        kDial = 1127,
        kAnswer = 1128,
        kComPort = 1129,
        kSpeed = 1130,
        kData8 = 1131,
        kParityNone = 1132,
        kRtsCts = 1133,
        kData7 = 1134,
        kParityOdd = 1135,
        kParityEven = 1136,
        kXonXoff = 1139,
        kName = 1140,
        kRetrieve = 1141,
        kCommand1 = 1142,
        kCommand2 = 1143,
        kCommand3 = 1144,
        kStop1 = 1667,
        kStop2 = 1668,
        kInit1Label = 1700,
        kInit2Label,
        kInit3Label,
        kDialLabel,
        kAnswerLabel,
        kComLabel,
        kSpeedLabel,
        kFlowFrame,
        kDataFrame,
        kParityFrame,
        kStopFrame,
        kDialFrame,
        kCommand1Label,
        kCommand2Label,
        kCommand3Label,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_MODEM";
    static constexpr int kHelpContext = 26;

    // second: 0 the first modem, 1 the second.
    explicit CModemCfgDlg(int second);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Show(const core::ModemSettings& settings);
    void SelectSpeed(int speed);
    void OnRetrieve();
    void Retrieve(const core::ModemKey& tree);

    int m_second = 0;
};

}  // namespace mailer
