#include "reader/multimedia/multimedia_cfg_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "platform/ui/box_style.h"
#include "platform/ui/template_registry.h"
#include "reader/multimedia/multimedia_settings.h"
#include "reader/multimedia/picture_window.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CMultimediaCfgDlg;

constexpr int kTranslated[] = {D::kOk,         D::kCancel,     D::kHelp,      D::kPlaySound,
                               D::kDisplayBmp, D::kWarnAbsent, D::kSizeFrame, D::kNormal,
                               D::kNormal + 1, D::kNormal + 2, D::kNormal + 3};
const ui::TemplateRegistration kRegistration{&CMultimediaCfgDlg::Template, kTranslated};

// A picture on screen is shown again at the present size.
void RedrawPicture()
{
    CPictureWnd* window = ThePictureWindow().Window();
    if (window && window->HasPicture() && window->IsWindowVisible())
        window->Replace();
}

}  // namespace

CMultimediaCfgDlg::CMultimediaCfgDlg() : Dialog(Template())
{
    for (int size = 0; size < kBmpSizeCount; ++size)
        On(kNormal + size, ui::Notify::Clicked, [this, size] { ChooseSize(size); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CMultimediaCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    LoadMultimediaSettings();
    const MultimediaSettings& s = CurrentMultimedia();
    SetCheck(kPlaySound, s.switches.play_sounds ? 1 : 0);
    SetCheck(kDisplayBmp, s.switches.show_pictures ? 1 : 0);
    SetCheck(kWarnAbsent, s.switches.warn_absent ? 1 : 0);
    for (int size = 0; size < kBmpSizeCount; ++size)
        SetCheck(kNormal + size, size == s.bmp_size ? 1 : 0);
    return true;
}

void CMultimediaCfgDlg::ChooseSize(int bmp_size)
{
    CurrentMultimedia().bmp_size = bmp_size;
    RedrawPicture();
}

void CMultimediaCfgDlg::OnOK()
{
    MultimediaSettings& s = CurrentMultimedia();
    s.switches.play_sounds = GetCheck(kPlaySound) != 0;
    s.switches.show_pictures = GetCheck(kDisplayBmp) != 0;
    s.switches.warn_absent = GetCheck(kWarnAbsent) != 0;
    for (int size = 0; size < kBmpSizeCount; ++size)
        if (GetCheck(kNormal + size) != 0)
            s.bmp_size = size;
    SaveMultimediaSettings();
    EndDialog(ui::kIdOk);
}

void CMultimediaCfgDlg::OnCancel()
{
    LoadMultimediaSettings();
    RedrawPicture();
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
