#pragma once
// Deleting with undo: a file goes into the desktop's trash (the freedesktop home trash, files/ and
// info/*.trashinfo), where the file manager lists it and can put it back.

#include <string>

namespace archive {

// True when the file is in the trash now. A file that cannot go there (another file system than the
// trash, no home folder) stays where it is.
bool MoveToRecycleBin(const std::string& name);

}  // namespace archive
