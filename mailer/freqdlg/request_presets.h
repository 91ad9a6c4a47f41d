#pragma once
// The address and file names chosen from a mail, which the file request dialog takes into its entry fields
// every time it opens while the address is not empty. Set by the selection dialog's OK; user-interface thread.

#include <string>

namespace mailer {

struct FileRequestPresets
{
    std::string address;
    std::string names;  // blank-separated
};

FileRequestPresets& RequestPresets();

}  // namespace mailer
