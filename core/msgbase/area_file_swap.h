#pragma once
// Replacing an area's header and text files by a new pair so that a crash or a failure at any point leaves a
// pair that belongs together. The new pair is written beside the old one as "<base>.me~" and "<base>.hd~" (the
// text file created first), made durable, and renamed over the old files, the text file first: that rename
// commits the swap. So a "<base>.hd~" without its "<base>.me~" is the rest of a committed swap and is put in
// place when the area is next opened, while a "<base>.me~" means the swap never committed and the new files are
// discarded.

#include <string>

#include "platform/win/file.h"

namespace core::areadb {

// "<folder>/<base>.<extension>".
std::string AreaFilePath(const std::string& folder, const std::string& base_name, const char* extension);
// A new file for a copy of an area's file, emptied when it exists, held without sharing.
platform::win::OpenMode TempFileMode();

std::string NewHeaderPath(const std::string& folder, const std::string& base_name);  // "<base>.hd~"
std::string NewTextPath(const std::string& folder, const std::string& base_name);    // "<base>.me~"

// Creates the new pair, emptied, held without sharing: the text file first, made durable, then the header file.
// On a failure failed_path names the file that could not be made and whatever was made is discarded.
[[nodiscard]] bool CreateNewPair(const std::string& folder, const std::string& base_name, platform::win::File& hdr,
                                 platform::win::File& mes, std::string& failed_path);

// Deletes the new pair, the header file first (a text file alone is discarded again at the next open).
void DiscardNewPair(const std::string& folder, const std::string& base_name);

enum class SwapStep {
    Done,
    TextNotRenamed,    // nothing changed: the old pair is in place and the new one discarded
    HeaderNotRenamed,  // committed: the new text file is in place, its header file waits for the next open
};
// Puts the new pair, written and closed, in place of the area's closed files. failed_from and failed_to name the
// rename that failed.
SwapStep CommitNewPair(const std::string& folder, const std::string& base_name, std::string& failed_from,
                       std::string& failed_to);

// Before the area's files are opened: completes a committed swap or discards an unfinished one. false when a
// committed header file cannot be put in place; the old header file does not belong to the text file then, and
// the area must not be opened.
[[nodiscard]] bool RecoverInterruptedSwap(const std::string& folder, const std::string& base_name);

}  // namespace core::areadb
