// The multimedia setup dialog's template: data only.
#include "reader/multimedia/multimedia_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CMultimediaCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{kTemplateId,
                                  "Multimedia Extension",
                                  kDialogKey,
                                  {0, 0, 236, 136},
                                  {
                                      {Kind::Check, kPlaySound, {10, 8, 140, 10}, "Play sounds"},
                                      {Kind::Check, kDisplayBmp, {10, 22, 140, 10}, "Display BMP's"},
                                      {Kind::Check, kWarnAbsent, {10, 36, 140, 10}, "Display not found messages"},
                                      {Kind::GroupBox, kSizeFrame, {6, 52, 152, 76}, "Picture size"},
                                      {Kind::Radio, kNormal, {14, 64, 130, 10}, "Normal", style::Group},
                                      {Kind::Radio, kNormal + 1, {14, 79, 130, 10}, "Smaller"},
                                      {Kind::Radio, kNormal + 2, {14, 94, 130, 10}, "Smallest"},
                                      {Kind::Radio, kNormal + 3, {14, 109, 130, 10}, "Tiny"},
                                      {Kind::Button, kOk, {170, 8, 58, 14}, "OK", style::Default | style::Group},
                                      {Kind::Button, kCancel, {170, 26, 58, 14}, "Cancel"},
                                      {Kind::Button, kHelp, {170, 44, 58, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader
