#pragma once
// What the compressor needs of the file system beyond the shared file wrappers: the temporary archive
// beside the archive it replaces, and the directory search that gathers the files to add.

#include <cstdint>
#include <string>
#include <vector>

#include "archive/core/arc_file.h"

namespace archive {

// Creates a new, empty file for reading and writing in folder, named prefix + a unique tail; kNoHandle
// when none can be made. The archive is built there, so that renaming it over the old archive replaces it
// in one step.
ArcHandle CreateTempArchive(const std::string& folder, const std::string& prefix, std::string& name);

// One entry of a directory search, as the compressor's file gathering takes it.
struct ArcSearchRec
{
    std::string name;        // the name alone
    std::uint32_t time = 0;  // last write, local DOS date and time
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;  // kAttr* bits: directory, archive (every file), read-only
    // The file's identity on the system (see FileIdentityOf).
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// The identity of an existing file, device and inode: two names with the same pair name one file. False when
// nothing exists at the name.
bool FileIdentityOf(const std::string& name, std::uint64_t& device, std::uint64_t& inode);

// Every file of folder whose name matches mask by the rules of the system's file search ("*.*" every name,
// "*." names without an extension, letters without regard to case), and its folders too when attributes
// asks for them; in name order. Anything but files and folders (pipes, devices) is left out.
std::vector<ArcSearchRec> ArcFindAll(const std::string& folder, const std::string& mask, std::uint32_t attributes);

}  // namespace archive
