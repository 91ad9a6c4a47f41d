#include "mailproc/status/status_window_visibility.h"

#include "core/mail/reader_state.h"
#include "platform/ui/dialog.h"

namespace mailproc {

std::function<void(bool shown)> StatusWindowVisibility(platform::ui::Dialog* owner, int menu_entry)
{
    return [owner, menu_entry](bool shown) {
        if (owner)
            owner->CheckMenuItem(menu_entry, shown);
        if (core::SubjectListPort* port = core::GetSubjectListPort(); port && !shown)
            port->FocusMainWindow();
    };
}

}  // namespace mailproc
