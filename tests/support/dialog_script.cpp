#include "tests/support/dialog_script.h"

#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"

namespace testsupport {

namespace ui = platform::ui;

int RunScripted(ui::Dialog& dialog, std::function<void(ui::Dialog&)> script)
{
    ui::testing::ExpectDialog(dialog.Key(), std::move(script));
    return dialog.DoModal();
}

std::vector<std::string> ListItems(ui::Dialog& dialog, int list_id)
{
    ui::ListBox list(dialog, list_id);
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(list.Text(i));
    return texts;
}

void SelectItem(ui::Dialog& dialog, int list_id, int index)
{
    ui::ListBox(dialog, list_id).SetCurSel(index);
    dialog.SendNotify(list_id, ui::Notify::SelChange);
}

}  // namespace testsupport
