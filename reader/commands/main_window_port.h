#pragma once
// What the reader's commands see of the main window: its controls, the shown mail's header fields and display
// lines with their selection, the subject list, and the operations of the reader they call. The main window
// implements it; the commands never reach the window's own classes.

#include <string>
#include <vector>

namespace platform::ui {
class Dialog;
}
namespace core {
class CConfigList;
class SubjectListPort;
}  // namespace core

namespace reader {

// The header fields of the shown mail as the window shows them (ANSI).
struct ShownFields
{
    std::string sender;
    std::string sender_address;
    std::string date;
    std::string received;
    std::string recipient;
    std::string recipient_address;
    std::string subject;
};

class MainWindowPort
{
public:
    virtual ~MainWindowPort() = default;

    virtual platform::ui::Dialog& Window() = 0;
    virtual ShownFields Fields() const = 0;

    // ---- the subject list
    virtual core::SubjectListPort& SubjectRowsPort() = 0;
    // The rows selected instead of the selection there was (in list order); the caret stays.
    virtual void SetSelectedRows(const std::vector<int>& rows) = 0;
    virtual int RowCount() const = 0;
    // The subject list's key handling of one key (a step to the next mail).
    virtual void SubjectListKey(int key) = 0;

    // ---- the mail text list
    virtual const core::CConfigList& TextLines() const = 0;
    virtual std::vector<int> SelectedTextLines() const = 0;
    virtual void SelectAllTextLines() = 0;
    // The selected mail shown again, the selection of its text lines kept.
    virtual void ReshowMail() = 0;
    // The text list drawn again (its lines or their look changed).
    virtual void RedrawText() = 0;
    // The text shown ROT13-decoded, or as it is.
    virtual void SetRot13(bool on) = 0;
    virtual bool Rot13Shown() const = 0;

    // ---- the reader
    // The area filled again, keeping the selected mail.
    virtual void UpdateDisplay() = 0;
    // The area selection dialog in a mode, then the chosen area opened; false when none was chosen.
    virtual bool OpenAreaSelection(int mode) = 0;
    // The area selection dialog choosing the area a reply is written in: its index, or -1.
    virtual int ChooseReplyArea() = 0;
    virtual void SaveMailPosition(int slot) = 0;
    // The read flag set on every unread mail of the area, and its letters.
    virtual void MarkCurrentAreaRead() = 0;
    // The user mark cleared on every mail of the area.
    virtual void RemoveAllUserMarks() = 0;
    virtual int AutoSave() = 0;
    virtual void FocusMainWindow() = 0;
    // The display filter made active (on) or stored back and switched off; the filter button follows.
    virtual void SwitchDisplayFilter(bool on) = 0;
    virtual bool DisplayFilterOn() const = 0;

    // ---- the layout
    virtual int Scale() const = 0;
    virtual void SetScale(int scale) = 0;
    virtual void ToggleToolbar() = 0;
    virtual bool ToolbarShown() const = 0;
    // The fonts of section Fonts made anew and set on their controls and lists.
    virtual void RecreateFonts() = 0;
};

}  // namespace reader
