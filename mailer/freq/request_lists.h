#pragma once
// The two lists the file-request server answers from, held for the whole run: the magic names ("magics.cfg":
// name, path with a mask, password) and the served folders ("rpathes.cfg": folder, password). The server reads
// them on the answering thread while the setup dialogs replace them on the user-interface thread, so every
// access goes through a copy taken under one lock.

#include <string>
#include <vector>

namespace mailer {

inline constexpr const char* kMagicListFile = "magics.cfg";
inline constexpr const char* kRequestPathFile = "rpathes.cfg";

enum class RequestList { Magics, Paths };

// The lines of the list; a list that holds no line is loaded from its file first.
std::vector<std::string> RequestListLines(RequestList list);
// Replaces the lines in memory and writes them to the file; false when the file could not be written (the
// lines in memory are the new ones all the same).
bool SaveRequestList(RequestList list, std::vector<std::string> lines);
// Reads the file back into memory, dropping what was not saved; the lines now in force.
std::vector<std::string> ReloadRequestList(RequestList list);

}  // namespace mailer
