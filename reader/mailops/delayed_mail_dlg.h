#pragma once
// CDelayedMailDlg lists the mails put aside to be presented again ("delayed" of the message base): when each
// comes back, its area, sender, recipient and subject. "Import now" brings the chosen one back at once (with every
// other whose time has come), "Delete import" deletes one.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace reader {

// The list row of a delayed mail presented at `when`: "%d days\t%s\t%s\t%s\t%s\t%x" with (when - now) / 86400 + 1
// days, the tag, sender, recipient and subject (ANSI) and the file name.
std::string DelayedMailRow(std::uint32_t when, std::int64_t now, const std::string& tag, const std::string& from,
                           const std::string& to, const std::string& subject);

class CDelayedMailDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kExit = 1,
        kHelp = 9,
        kListLabel = 1901,
        kList = 1902,
        kImportNow = 1903,
        kDelete = 1904,
    };
    static constexpr const char* kDialogKey = "IDD_PRESENT_INFO";
    static constexpr int kHelpContext = 89;

    // update_display: the main window reloads the shown area after mails came back.
    explicit CDelayedMailDlg(std::function<void()> update_display = {});
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    void Fill();
    std::string SelectedFile() const;
    void ImportNow();
    void DeleteSelected();

    std::array<core::ControlLayout, 7> m_layout;
    std::function<void()> m_update_display;
};

}  // namespace reader
