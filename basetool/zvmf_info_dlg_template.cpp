// The archive description window's template: data only.
#include "basetool/tool_text.h"
#include "basetool/zvmf_info_dlg.h"
#include "platform/ui/box_style.h"

namespace basetool {

const platform::ui::DialogTemplate& ZvmfInfoDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        71,
        ToolText("Описание архива"),
        kDialogKey,
        {0, 0, 300, 180},
        {
            {Kind::Edit, kDescription, {4, 4, 292, 152}, "", style::MultiLine | style::VScroll | style::WantReturn},
            {Kind::Button, kLoad, {4, 162, 66, 14}, ToolText("&Загрузить..")},
            {Kind::Button, kIdOk, {90, 162, 66, 14}, ToolText("&Ок"), style::Default},
            {Kind::Button, kIdCancel, {160, 162, 66, 14}, ToolText("О&тмена")},
            {Kind::Button, kHelp, {230, 162, 66, 14}, ToolText("&Помощь")},
        },
        dialog_style::CenterOnDesktop | dialog_style::ToolWindow};
    return t;
}

}  // namespace basetool
