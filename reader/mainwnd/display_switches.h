#pragma once
// The two-state buttons "A", "H" and "D" of the main window: the attribute display (`ShowAttributes`), the
// SEEN-BY and kludge lines (`HideSeenBy`, `HideTags`) and the deleted mails (pressed while `HideDeleted` is
// off). Each button shows its setting; switching it writes the setting and shows the mail or the area again.

namespace platform::ui {
class Dialog;
}

namespace reader {

class MailReader;

void ApplyDisplaySwitches(platform::ui::Dialog& window);
// The button was switched: its setting follows it.
void OnDisplaySwitch(platform::ui::Dialog& window, MailReader& reader, int control_id);

}  // namespace reader
