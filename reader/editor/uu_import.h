#pragma once
// "Import binary data": the lines of the UU encoder collected for the mail being written. The first part's
// lines (the information block and `MaxUueLines` data lines) go to the clipboard for the user to paste; a file
// that needs several mails leaves the rest pending, to be stored as parts 2 to N when the mail is saved.

#include <cstdint>
#include <string>

#include "reader/editor/uu_parts.h"

namespace reader {

class CUuEncoder;

struct UuImport
{
    std::uint32_t result = 0;  // the encoder's last answer (kUuEndLine when the file was encoded whole)
    std::string first_part;    // the lines, each ended by CR LF
    UuPending pending;         // the lines of the later parts
};

UuImport CollectUuLines(CUuEncoder& encoder);

}  // namespace reader
