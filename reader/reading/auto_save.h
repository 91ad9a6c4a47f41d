#pragma once
// Saving the shown mail, or the marked lines of its text, into the auto-save area: the user's chosen auto-save
// area, else "ASAVED:  GLOBAL" (`GlobalASave`) or "ASAVED:  " with the tag of the current area; the area is
// created when missing. The copy is marked read, its exported and user-mark flags cleared.

#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/mail_header.h"

namespace reader {

// The auto-save area the user chose for the run (empty: none).
void SetUserAutoSaveTag(std::string_view tag);
std::string UserAutoSaveTag();

// The tag the mail of an area goes to.
std::string AutoSaveTargetTag(std::string_view current_tag);

struct AutoSaveRequest
{
    std::string area_tag;             // the current area
    core::MailHeader header;          // the shown mail
    std::string text;                 // its stored (OEM) text
    std::vector<std::string> marked;  // the marked display lines; empty: the whole mail
    bool marked_in_oem = false;       // the display shows OEM text
};

// 1 saved; 0 after its message ("E_NOSAVETOSSRUN" while the tosser runs, "E_ASAVE", "E_AMAILSAVE").
int AutoSaveMail(const AutoSaveRequest& request);

}  // namespace reader
