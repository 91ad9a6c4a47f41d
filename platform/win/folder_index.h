#pragma once
// The names of folders folded to upper case, so that a name spelt in another case is found without reading the
// whole folder each time. An index is made on the first look into a folder and then kept current by the
// kernel's notices of every change, our own creates, renames and deletes and those of other programs alike, so
// that no change hides behind a time stamp that did not move. The folder's time stamps are compared as well,
// which catches what the notices do not report (another machine writing to a network file system). A folder
// that cannot be watched is read again whenever its time stamps moved, and while they are too recent to tell
// a later change within the same tick apart. Safe to call from any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

enum class FoldedLookup {
    NoFolder,  // the folder does not exist (or is no folder)
    NoMatch,   // no entry of the folder matches
    Found,     // the entry's system name is given back
};
// The entry of the folder (a system name; empty for the current folder) whose name equals the wanted ANSI name
// without regard to case, in the ANSI page in use; the smallest such name when several differ only in case.
// Names that the ANSI page cannot spell match nothing.
FoldedLookup FindFoldedEntry(const std::string& system_folder, std::string_view wanted_ansi, std::string& found);
// Every such entry, in name order.
FoldedLookup FindFoldedEntries(const std::string& system_folder, std::string_view wanted_ansi,
                               std::vector<std::string>& found);

// Test hooks: how many times a folder was read whole so far, and indexes without the kernel's notices (as
// when the watches of the user are used up); turning them off or on forgets every index.
std::size_t FolderIndexReads();
void SetFolderNoticesForTests(bool enabled);

}  // namespace platform::win
