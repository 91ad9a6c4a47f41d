#include "mailer/costs/cost_line_edits.h"

#include <algorithm>
#include <memory>

#include "platform/ui/dialog.h"

namespace mailer {

void WireCostLineEdits(platform::ui::Dialog& dialog, core::CConfigList& lines, CostLineEdits edits)
{
    namespace ui = platform::ui;
    const auto e = std::make_shared<CostLineEdits>(std::move(edits));
    dialog.On(kCostLineAdd, ui::Notify::Clicked, [e, &lines] {
        lines.AddTail(e->built());
        e->changed(lines.GetCount() - 1);
    });
    dialog.On(kCostLineSet, ui::Notify::Clicked, [e, &lines] {
        const int index = e->selected();
        if (index < 0)
            return;
        lines.SetItem(index, e->built());
        e->changed(index);
    });
    dialog.On(kCostLineDelete, ui::Notify::Clicked, [e, &lines] {
        const int index = e->selected();
        if (index < 0 || (e->may_delete && !e->may_delete(index)))
            return;
        lines.RemoveItem(index);
        e->changed(std::min(index, lines.GetCount() - 1));
    });
}

}  // namespace mailer
