#pragma once
// File operations of the compressor beyond the shared file wrappers: the temporary archive beside the
// archive it replaces, cutting a file back, and the directory search that gathers the files to add.

#include <cstdint>
#include <string>
#include <vector>

#include "archive/core/arc_file.h"

namespace archive {

// Creates a new, empty file for reading and writing in folder (which ends in "\"), named prefix + a unique
// tail; kNoHandle when none can be made. The archive is built there, so that renaming it over the old
// archive replaces it in one step.
ArcHandle CreateTempArchive(const std::string& folder, const std::string& prefix, std::string& name);
// Opens an existing file for reading and writing.
ArcHandle OpenReadWriteFile(const std::string& name);
// Cuts the file to size bytes and puts the file pointer there.
bool CutFileBack(ArcHandle handle, std::int64_t size);
// The size of an open file; -1 on failure.
std::int64_t FileSize64(ArcHandle handle);
// Gives target the permission bits of source.
bool CopyFileMode(ArcHandle source, ArcHandle target);
// Replaces target by source in one step (the old target is never deleted first).
bool ReplaceFileWith(const std::string& source, const std::string& target);

// One entry of a directory search, as the file search of the compressor reports it.
struct ArcSearchRec
{
    std::string name;              // the name alone
    std::uint32_t time = 0;        // last write, local DOS date and time
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;  // kAttr* bits: directory, archive (every file), read-only
};

// Every entry of folder whose name matches mask by the rules of the system's file search ("*.*" every
// name, "*." names without an extension, letters without regard to case), skipping directories unless
// attributes asks for them; in name order. "." and ".." are never reported.
std::vector<ArcSearchRec> ArcFindAll(const std::string& folder, const std::string& mask, std::uint32_t attributes);

}  // namespace archive
