// The template choice's two templates (headers and footers): data only.
#include "reader/mailops/change_template_dlg.h"

namespace reader {

namespace {

platform::ui::DialogTemplate ChangeTemplate(const char* key)
{
    using namespace platform::ui;
    using D = CChangeTemplateDlg;
    return DialogTemplate{142,
                          "Change template",
                          key,
                          {0, 0, 300, 160},
                          {
                              {Kind::ListBox, D::kList, {6, 6, 288, 126}, "", style::VScroll | style::HScroll},
                              {Kind::Button, D::kOk, {6, 140, 60, 14}, "OK", style::Default},
                              {Kind::Button, D::kCancel, {70, 140, 60, 14}, "Cancel"},
                              {Kind::Button, D::kHelp, {234, 140, 60, 14}, "Help"},
                          },
                          dialog_style::CenterOnDesktop};
}

}  // namespace

const platform::ui::DialogTemplate& CChangeTemplateDlg::Template()
{
    static const platform::ui::DialogTemplate t = ChangeTemplate("IDD_CHANGE_HEADER");
    return t;
}

const platform::ui::DialogTemplate& CChangeTemplateDlg::FooterTemplate()
{
    static const platform::ui::DialogTemplate t = ChangeTemplate("IDD_CHANGE_FOOTER");
    return t;
}

}  // namespace reader
