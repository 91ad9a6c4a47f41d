#pragma once
// Saving what the editor holds: one mail, or one per member of a recipient group ("::" and the group name in
// To). Every stored mail takes its own MSGID serial. The text box keeps the user's body until the save is done,
// and the editor closes only after at least one mail was stored.

#include <cstdint>
#include <string>

#include "core/msgbase/mail_header.h"
#include "reader/editor/mail_composer.h"
#include "reader/editor/uu_parts.h"

namespace core {
class CConfigList;
}

namespace reader {

// What SaveMail needs of the editor window.
class SaveMailHost
{
public:
    virtual ~SaveMailHost() = default;
    // The editor's fields as they are now.
    virtual MailDraft Draft() = 0;
    // A group member becomes the recipient: To and the address set, the sender address chosen again, the
    // templates refilled.
    virtual void SetRecipient(const std::string& name, const std::string& address) = 0;
    // The address field is invalid: the focus goes there.
    virtual void FocusDestination() = 0;
};

// Where the mail goes and, in change mode, the mail it replaces.
struct SaveTarget
{
    int area_index = 0;
    core::MailHeader changed;  // change mode: the mail's header as read when the editor opened
    int changed_number = -1;   // its header number
    // A UU-encoded file too large for one mail: its remaining lines go into parts of `max_uue_lines` lines each.
    const UuPending* uu = nullptr;
    int max_uue_lines = 340;
};

// A group being sent: the members still to store. A failed pass leaves it at the member that failed, with its
// name and address in the fields for the user to mend; the next Save goes on from there, so no member gets the
// mail twice.
struct GroupProgress
{
    bool active = false;
    std::string marker;   // the To text "::name"
    std::string address;  // the address field when the group was begun
    std::size_t next = 0;
    bool retry = false;  // member `next` failed: its fields stay as the user mends them
};

enum class SaveOutcome {
    Stored,   // the mail (or every group member's) is stored: the editor closes
    Refused,  // nothing (more) stored; the editor stays open with what the user typed
};

// receivers: the recipient lists of the run; now: the clock (seconds since 1970).
SaveOutcome SaveMail(SaveMailHost& host, const SaveTarget& target, const core::CConfigList& receivers,
                     GroupProgress& group, std::int64_t (*now)() = nullptr);

}  // namespace reader
