#pragma once
// The picture window: a modeless window without controls that lives for the whole run and shows the bitmap a
// mail names, sized by BmpSize, its right edge and top kept where the user left them. A right click hides it.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/images.h"
#include "reader/mainwnd/main_window_services.h"
#include "reader/multimedia/multimedia_walk.h"

namespace reader {

class CPictureWnd : public platform::ui::Dialog
{
public:
    static constexpr int kTemplateId = 235;
    static constexpr const char* kDialogKey = "IDD_PICTURE";
    static const platform::ui::DialogTemplate& Template();

    CPictureWnd();

    // 1 when the file is a bitmap and is shown; 0 leaves no picture.
    int ShowPicture(const std::string& path);
    // Hides the window and frees the picture.
    void HidePicture();
    bool HasPicture() const { return m_picture.has_value(); }
    // The picture at the size BmpSize gives (empty without one).
    platform::ui::Size ShownSize() const;
    // Sizes the window again for the present BmpSize, its right edge and top kept, and repaints it.
    void Replace();
    // Writes Xpos and Ypos of section Picture from where the window is (before it is hidden or shows another
    // picture, so that a move of the user's is kept).
    void SavePosition();
    // The picture's caption from its index file "VMMP%04x.inf" in the file's folder; empty when none.
    static std::string PictureCaption(const std::string& path);

protected:
    void OnPaint(platform::ui::Painter& painter) override;
    bool PreTranslateMouse(const platform::ui::MouseEvent& event) override;
    void OnCancel() override { HidePicture(); }

private:
    void Place();

    std::optional<platform::ui::Image> m_picture;
    bool m_placed = false;
};

// The run's picture window as the main window creates it.
class PictureWindow : public ReaderWindow
{
public:
    void Create(platform::ui::Dialog* owner) override;
    void SaveWindowPos() override;
    void Localize() override {}
    platform::ui::Dialog* OwnWindow() override { return m_window.get(); }
    CPictureWnd* Window() { return m_window.get(); }

private:
    std::unique_ptr<CPictureWnd> m_window;
};

// The process-wide picture window (made on first use; its window exists once the main window created it).
PictureWindow& ThePictureWindow();

// The multimedia step for a text: walks its markers with the reader's settings and flags, to the sound layer
// and the picture window. ctrl_held: the Ctrl key is down.
void TriggerMultimedia(std::string_view text, MultimediaTrigger trigger, bool ctrl_held);

// Registers the reader's multimedia operations on the preference dialogs' registry.
void InstallMultimedia();

}  // namespace reader
