#pragma once
// The sort keys of an area's mails. An odd key sorts descending, its even neighbour ascending; a key that is not
// in the table leaves the order as it is.

#include <vector>

#include "core/msgbase/mail_header.h"

namespace core {

enum class MailSortKey : int {
    SenderAscending = 2,
    SenderDescending = 3,
    RecipientAscending = 4,
    RecipientDescending = 5,
    SubjectAscending = 8,
    SubjectDescending = 9,
    CreationAscending = 16,
    CreationDescending = 17,
    ReceptionAscending = 32,
    ReceptionDescending = 33,
    StatusAscending = 64,
    StatusDescending = 65,
};

// True when the key is one of the table above.
bool IsKnownMailSortKey(int key);

// Sorts the headers by the key (names and subjects without regard to case in the OEM code page, equal ones by
// creation time; equal keys keep their order) and renumbers their index fields from 0. An unknown key only
// renumbers.
void SortMailHeaders(std::vector<MailHeader>& headers, int key);

}  // namespace core
