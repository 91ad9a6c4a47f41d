#pragma once
// The commands of the menu "With all selected/marked mails": the scope chooser turns the choice into the
// subject list's selection, then each selected mail is shown in turn (which marks it read) and handled, or the
// flag of every selected mail is toggled at once.

namespace reader {

class MainWindowPort;

enum class BulkAction {
    Print,              // "Print mails..."
    MarkRead,           // "Mark as already read...": showing each is enough
    SaveToOneFile,      // "Save to one file..."
    AutoSave,           // "Autosave..."
    AutoSaveToArea,     // "Autosave to specific area..."
    ToggleDeleted,      // "Mark for deletion...": no walk
    ToggleNeverDelete,  // "Never delete this messages...": no walk
};

// The selection of the subject list by the scope chosen (prefs' scope chooser): false when cancelled.
bool ApplyScopeChoice(MainWindowPort& window);

void RunBulkCommand(MainWindowPort& window, BulkAction action);

}  // namespace reader
