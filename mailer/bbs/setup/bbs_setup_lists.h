#pragma once
// What the BBS setup dialogs share: the choices of their level and language boxes, a box's selection by exact
// text, and the lines of the lists as the dialogs write them.

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
class ComboBox;
class Dialog;
}  // namespace platform::ui

namespace mailer {

// Field 0 of every line of `bbsgrps.cfg`, in the file's order.
std::vector<std::string> BbsLevelChoices();
// The section names of the language texts (ANSI); empty without the file.
std::vector<std::string> BbsLanguageChoices();
// Fills the box with the texts.
void FillCombo(platform::ui::ComboBox& box, const std::vector<std::string>& texts);
// Selects the item equal to the text, else the first item (none in an empty box).
void SelectExactOrFirst(platform::ui::ComboBox& box, std::string_view text);
// The text of the selected item; false (beep left to the caller) when none is selected.
bool SelectedText(platform::ui::ComboBox& box, std::string& out);
// The rows of a list box of the dialog.
std::vector<std::string> ListLines(platform::ui::Dialog& dialog, int list_id);
// Fills the list box with the lines and selects the row (kept within the list; -1 when it is empty); the row
// selected.
int RefillList(platform::ui::Dialog& dialog, int list_id, const std::vector<std::string>& lines, int select);
// Writes the rows of the list box as the config list of the name, with the conversion flag of `SaveList`.
int SaveListLines(platform::ui::Dialog& dialog, int list_id, const char* name, int conversion);
// The lines sorted by a field as text without regard to case, the order of equal ones kept.
std::vector<std::string> SortedByField(std::vector<std::string> lines, int field);

}  // namespace mailer
