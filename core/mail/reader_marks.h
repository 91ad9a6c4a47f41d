#pragma once
// Operations of the reader on the shown area (`CurrentArea`) and its subject list: status flags of the selected
// mails, the user mark, a walk over the selected mails, the mail being answered, the caption, the MSGID of the
// shown mail, and the user's own area order. All run on the UI thread.

#include <cstdint>
#include <string>

namespace core {

// Toggles the bits in the header of every selected mail (and sets the read flag); deleting a mail with the
// keep flag asks "DY_REDTMES" once.
void ToggleFlagOnSelected(std::uint32_t bits);

enum class MarkMode : int { Clear = 0, Set = 1, Toggle = -1 };
void SetUserMark(MarkMode mode);
// Sets or clears the user-mark bit of a row's state byte; returns the row.
int SetRowMark(int row, bool on);

// A walk over the selected rows, showing each mail with sounds and pictures off: 1 while a mail was shown,
// 0 at the end (the switches are back then).
int FirstMarkedMail();
int NextMarkedMail();
// 1: saves the multimedia switches and turns sounds and pictures off; 0: puts the saved values back.
void SuspendMultimedia(int suspend);

// 0 remembers the shown mail when a reply starts; 1 marks the remembered mail answered and forgets it.
void RememberRepliedMail(int mode);

// "%s (%s)" with the area tag and description in the main window's caption field.
void ShowAreaCaption();

// "address serial" of the shown mail's MSGID kludge and the serial: 1, or 0 when it has none.
int GetCurrentMsgId(std::string& msgid, std::uint32_t& serial);

// 1 when mail waits for the user: unread mail in NETMAIL, a packet in the inbound, or a file matching one of
// the masks listed in "addlook.txt" (in `BasePath`); else 0.
int IsMailWaiting();

// The user's own area order: filled with every area when it is empty, and stepped through.
void FillUserAreaOrder();
// The index of the next (direction > 0) or previous (< 0) area after the shown one in that order; -1 when none.
int StepUserAreaOrder(int direction);

}  // namespace core
