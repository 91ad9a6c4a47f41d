#pragma once
// CAddressInfoDlg shows what the nodelist (or the address book, through the same look-up) knows of an address
// or a name: the sysop, the system and its phone, the location, the flags and the times to call. An address
// the nodelist does not know is tried again as its boss node, and the caption says so.

#include <string>

#include "platform/ui/dialog.h"

namespace reader {

class CAddressInfoDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kClose = 2,
        kHelp = 9,
        kEntryLabel = 2101,
        kEntry = 2102,
        kNameLabel = 2103,
        kName = 2104,
        kBbsLabel = 2105,
        kBbs = 2106,
        kLocationLabel = 2107,
        kLocation = 2108,
        kInfoLabel = 2109,
        kInfo = 2110,
        kTimeLabel = 2111,
        kTime = 2112,
        kSearch = 2113,
        kPatternSearch = 2114,
    };
    static constexpr const char* kDialogKey = "IDD_INFO_ADDRESS";
    static constexpr int kHelpContext = 1;

    // text: an address or a name; direct: looked up as an address without the resolver.
    CAddressInfoDlg(std::string text, bool direct);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Lookup(bool pattern);
    bool Resolve(const std::string& entry, bool pattern, std::string& address);

    std::string m_text;
    bool m_direct;
};

}  // namespace reader
