#pragma once
// The message editor of the run: the one editor window, made when the main window opens and offered to the
// reader's commands as the MessageEditor() service.

#include <functional>

namespace platform::ui {
class Dialog;
}
namespace core {
class CConfigList;
}

namespace reader {

class CMessageEditorDlg;
class EditableText;

// What the editor reads of the main window's lists and how it tells the main window that it closed.
struct EditorEnvironment
{
    platform::ui::Dialog* owner = nullptr;
    core::CConfigList* receivers = nullptr;         // "receiver.cfg"
    core::CConfigList* address_book = nullptr;      // "adrbook.cfg"
    core::CConfigList* header_templates = nullptr;  // "headers.def"
    core::CConfigList* footer_templates = nullptr;  // "footers.def"
    core::CConfigList* origin_templates = nullptr;  // the origins
    // The editor closed after storing mail in the area (-1: nothing stored): the reader reloads it.
    std::function<void(int area_index)> closed;
};

// Registers the editor's setup dialogs and makes the editor window of the run, offered as MessageEditor()
// (unless a service is set already); RemoveMessageEditor takes both back.
void InstallMessageEditor(EditorEnvironment environment);
void RemoveMessageEditor();

// The editor window while it is open, else null (UI thread).
CMessageEditorDlg* OpenMessageEditor();
// The open editor's text box, for the windows that edit it (search and replace); null while none is open.
EditableText* OpenEditorText();

}  // namespace reader
