#pragma once
// The message editor as the reader's commands open it, and its setup dialogs (mail templates, text import,
// typing replacements, the address book). Until the editor is built, the stand-in of this room opens nothing,
// notes so once a run in the events log, and the commands that need it are greyed.

#include <string>

#include "core/dialogs/dialog_registry.h"

namespace reader {

// How the editor is to open; it takes a copy of these when it opens.
struct EditorRequest
{
    enum class Mode {
        NewMail,  // a new mail in the target area
        Answer,   // an answer to the shown mail, quoting it
        Change,   // the shown mail (written here) edited in place
    };
    Mode mode = Mode::Answer;
    int target_area = 0;       // the area the mail is written in
    std::string forward_text;  // not empty: the forward block the editor quotes the mail with
};

class MessageEditorService
{
public:
    virtual ~MessageEditorService() = default;
    // False while the program has no editor: the commands that open it are greyed.
    virtual bool Available() { return true; }
    // The editor window is open (one at a time).
    virtual bool IsOpen() = 0;
    // Creates and activates the editor window (modeless).
    virtual void Open(const EditorRequest& request) = 0;
};

// The service of the run; nullptr puts the stand-in back.
MessageEditorService& MessageEditor();
void SetMessageEditorService(MessageEditorService* service);

inline constexpr const char* kMailTemplates = "IDD_MAIL_TEMPLATE";
inline constexpr const char* kTextImport = "IDD_TEXT_IMPORT";
inline constexpr const char* kTypingReplacements = "IDD_TEXT_REPLACEMENT";
// texts[0] and texts[1], when given: the name and the address the new entry is prefilled with.
inline constexpr const char* kAddressBook = "IDD_ADRBOOK";

core::DialogRegistry& EditorDialogs();

}  // namespace reader
