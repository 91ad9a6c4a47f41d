#pragma once
// What to do with a file a caller offers when one of that name lies in a folder already: receive it anew,
// resume it, skip it, or move one of the two aside under a free name.

#include <cstdint>
#include <string>

#include "platform/zmodemlib/zmodem_library.h"

namespace mailer {

enum IncomingFileCheck : int {
    kIncomingReceive = 0,     // no such file, or a smaller one of the same date: receive normally
    kIncomingResume = 1,      // same date, the offer is larger: resume at the existing size
    kIncomingSkip = 2,        // same date and size: the file is here already
    kIncomingDateDiffers = 3  // another file of that name, and renaming was not allowed
};

// `CheckIncomingFile`: the dates are compared on year, month, day, minute and second (not the hour). A differing
// date with renaming allowed gives the offered file a free name (file.name changed, "File exists, changing to
// %s") and checks again. offset gets the existing size for kIncomingResume, else 0.
int CheckIncomingFile(const std::string& directory, std::int64_t& offset, platform::zmodemlib::ZModemFileInfo& file,
                      bool renaming_allowed);

// `MakeUniqueName`: a path whose file does not exist yet. A name ending in "PKT" becomes "%08X.PKT" in its folder
// with the first free number from 0; any other name has its last character counted through "0"-"9" and "A"-"Z",
// then the one before it, and so on. The path itself when it is free; empty when no name is left.
std::string MakeUniqueName(const std::string& path);

}  // namespace mailer
