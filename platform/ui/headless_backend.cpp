#include "platform/ui/headless_backend.h"

#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_metrics.h"

namespace platform::ui {

namespace {

class HeadlessBackend final : public Backend
{
public:
    BaseUnits DialogBaseUnits() override { return {6, 13}; }
    Rect Desktop() override { return {0, 0, 1024, 768}; }
    Rect WorkAreaOf(const Rect&) override { return Desktop(); }
    std::unique_ptr<WindowPeer> CreatePeer(Dialog&, Dialog*, bool) override { return nullptr; }
    int MessageBox(std::string_view, std::string_view, unsigned style) override { return BoxDefaultAnswer(style); }
    std::optional<std::string> FileDialog(const FileDialogRequest&, Dialog*) override { return std::nullopt; }
    std::optional<std::string> FolderDialog(std::string_view, std::string_view, Dialog*) override
    {
        return std::nullopt;
    }
    bool FontDialog(FontSpec&, Dialog*) override { return false; }
    bool ColorDialog(Color&, Dialog*) override { return false; }
    int TrackPopupMenu(const Menu&, Point, Dialog*) override { return 0; }
    void SetClipboardText(std::string_view ansi) override { m_clipboard = std::string(ansi); }
    std::string ClipboardText() override { return m_clipboard; }
    bool TimersRunThemselves() override { return false; }
    void Beep() override {}
    Size MeasureText(const FontSpec& font, std::string_view text) override
    {
        return {static_cast<int>(text.size()) * kHeadlessCharWidth, font.height < 0 ? -font.height : font.height};
    }

private:
    std::string m_clipboard;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend()
{
    return std::make_unique<HeadlessBackend>();
}

}  // namespace platform::ui
