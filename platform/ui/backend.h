#pragma once
// What a backend offers the layer: a window per dialog that mirrors its state, and the system's boxes and
// choosers. The headless backend has no windows; the Qt backend builds widgets. No toolkit type appears here.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

class Dialog;
class Menu;

// What changed of the window itself.
namespace window_what {
constexpr unsigned Caption = 1u << 0;
constexpr unsigned Rect = 1u << 1;
constexpr unsigned Visible = 1u << 2;
constexpr unsigned Menu = 1u << 3;
constexpr unsigned Focus = 1u << 4;
constexpr unsigned Repaint = 1u << 5;
constexpr unsigned ToolTips = 1u << 6;
constexpr unsigned DefaultButton = 1u << 7;
constexpr unsigned Icon = 1u << 8;
constexpr unsigned State = 1u << 9;  // maximised or not
}  // namespace window_what

class WindowPeer
{
public:
    virtual ~WindowPeer() = default;
    virtual void SyncControl(int id, unsigned what) = 0;
    virtual void SyncWindow(unsigned what) = 0;
    virtual void StartTimer(int id, int milliseconds) = 0;
    virtual void StopTimer(int id) = 0;
    // Runs the window modally until EndModal; `script` (may be empty) runs once the window is shown.
    virtual void RunModal(const std::function<void()>& script) = 0;
    virtual void EndModal() = 0;
    // While on, every other window of the program takes no user input (long work runs behind this one); calls
    // nest, each on paired with an off.
    virtual void BlockOtherWindows(bool) {}
    virtual bool SaveImage(const std::string& png_path) = 0;
    virtual std::vector<ClippedText> ClippedTexts() = 0;
};

class Backend
{
public:
    virtual ~Backend() = default;
    virtual BaseUnits DialogBaseUnits() = 0;
    virtual Rect Desktop() = 0;
    // The work area of the screen that holds the most of the rectangle (the primary screen's when none does).
    virtual Rect WorkAreaOf(const Rect& screen_rect) = 0;
    // Null when the backend has no windows.
    virtual std::unique_ptr<WindowPeer> CreatePeer(Dialog& dialog, Dialog* parent, bool modal) = 0;
    virtual int MessageBox(std::string_view text, std::string_view caption, unsigned style) = 0;
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request, Dialog* owner) = 0;
    virtual std::optional<std::string> FolderDialog(std::string_view title, std::string_view start, Dialog* owner) = 0;
    virtual bool FontDialog(FontSpec& font, Dialog* owner) = 0;
    virtual bool ColorDialog(Color& color, Dialog* owner) = 0;
    virtual int TrackPopupMenu(const Menu& menu, Point screen, Dialog* owner) = 0;
    // Renders the menu as it pops up into a PNG file; false without windows.
    virtual bool SaveMenuImage(const Menu&, const std::string&) { return false; }
    virtual void SetClipboardText(std::string_view ansi) = 0;
    virtual std::string ClipboardText() = 0;
    virtual bool TimersRunThemselves() = 0;
    virtual Size MeasureText(const FontSpec& font, std::string_view text) = 0;
    // The desktop's warning sound.
    virtual void Beep() = 0;
};

Backend& CurrentBackend();
void InstallBackend(std::unique_ptr<Backend> backend);

}  // namespace platform::ui
