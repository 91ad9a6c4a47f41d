#pragma once
// The pop-up menus of a right click, as data: rows of an English, a German and a Russian text and a command id
// (0 for the rows of the status-letter legend, which do nothing), built into a menu-row list and shown at the
// pressed point in the UI language. Rows of a command whose part is not built are greyed. Also the second
// commands of the toolbar buttons, which a right click runs at once.

#include <functional>
#include <span>

#include "core/config/config_list.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

struct ContextRow
{
    unsigned id;  // 0 with the texts "SEPARATOR": a separator; 0 with other texts: a legend row
    const char* english;
    const char* german;
    const char* russian;
};

enum class ContextMenu {
    SubjectList,      // the main window's subject list
    MailText,         // the main window's mail text
    HeaderFields,     // the band of header fields
    StatusLegend,     // the status-letter list: the legend of the letters
    EditorText,       // the message editor's mail text
    EditorRecipient,  // the editor's recipient-name field: "Paste" (1318)
    EditorAddress,    // the editor's FIDO-address field: "Paste" (127)
    EditorSubject,    // the editor's subject field: "Paste" (134)
    AddressBook,      // the address book's list of entries
    NodelistPicker,   // the nodelist picker's list
};

std::span<const ContextRow> ContextMenuRows(ContextMenu menu);

// The rows in the menu-row form of the config list ("english\tgerman\trussian\tid\tflags", in ANSI); a row whose
// command is not available (when the test is given) is greyed.
core::CConfigList ContextMenuList(ContextMenu menu, const std::function<bool(int id)>& available = {});

// Shows the menu at the screen point, owned by the window, which gets the chosen command. Returns 1.
int ShowContextMenu(ContextMenu menu, platform::ui::Point screen, platform::ui::Dialog* owner,
                    const std::function<bool(int id)>& available = {});

// The second command of a toolbar button, which a right click runs at once (the main window's buttons and the
// floating toolbar's buttons of the same commands).
struct ButtonRightClick
{
    int button;       // the button's command id
    int command;      // the command the right click runs; 0 with a user script
    int user_script;  // 1 to 5: the script editor opened on `User1` ... `User5` of section Scripts
};
std::span<const ButtonRightClick> ButtonRightClicks();

// The floating toolbar's right-click handler: a press on a bar button that has a second command runs it in the
// main window, as a right click on the main window's button of the same command does. 1 when the press was
// handled, 0 when the bar's own processing (its icon setup) is to take it.
int OnFloatingBarRightClick(platform::ui::Dialog& main_window, int control_id);

}  // namespace reader
