#pragma once
// CFloatingBarDlg: the floating toolbar, a small window without caption that lives for the whole run and shows
// the reader's most used commands as flat icon buttons in the order of "iconord.cfg". A click runs the main
// window's command of the same control id; a right click runs the second command of a button that has one, as
// on the main window, and opens the icon setup anywhere else.

#include <array>
#include <string>

#include "core/config/config_list.h"
#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"
#include "reader/mainwnd/main_window_services.h"
#include "reader/toolbar/icon_button.h"

namespace reader {

inline constexpr const char* kIconOrderFile = "iconord.cfg";

class CFloatingBarDlg final : public platform::ui::Dialog, public ReaderWindow
{
public:
    static constexpr const char* kDialogKey = "IDD_FLOATING_BAR";
    static constexpr int kMenuItem = 32961;
    static constexpr int kButtonCount = 13;

    CFloatingBarDlg();
    static const platform::ui::DialogTemplate& Template();

    // ReaderWindow
    void Create(platform::ui::Dialog* owner) override;
    void SaveWindowPos() override;
    void Localize() override {}
    platform::ui::Dialog* OwnWindow() override { return this; }

    bool OnInitDialog() override;
    void OnClose() override;
    void OnCancel() override {}
    void OnOK() override {}
    void OnSize(int client_width, int client_height) override;
    bool PreTranslateMouse(const platform::ui::MouseEvent& event) override;

    // Shown when hidden, hidden when shown; the main menu's item follows.
    void Toggle();
    void Show(bool show);
    // Places the buttons for the order list and the window's width.
    void LayoutButtons();
    // The icon setup dialog, run modally; the bar follows every change.
    int RunIconSetup();

    core::CConfigList& Order() { return m_order; }
    CIconButton& Button(int index) { return m_buttons[static_cast<std::size_t>(index)]; }

private:
    void OnButton(int control_id);
    void OnRightButton(int control_id);
    // The icon setup of a right click on the bar; the main window has the focus after it.
    void SetupFromBar();

    platform::ui::Dialog* m_owner = nullptr;
    core::CConfigList m_order;
    std::array<CIconButton, kButtonCount> m_buttons;
    std::array<core::ControlLayout, 1> m_layout{};
};

// The dialogs of the bar's room on the preference dialogs while it lives: the bar shown or hidden, and its icon
// setup.
class FloatingToolbarRegistration
{
public:
    explicit FloatingToolbarRegistration(CFloatingBarDlg& bar);
    ~FloatingToolbarRegistration();
    FloatingToolbarRegistration(const FloatingToolbarRegistration&) = delete;
    FloatingToolbarRegistration& operator=(const FloatingToolbarRegistration&) = delete;
};

}  // namespace reader
