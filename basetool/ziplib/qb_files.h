#pragma once
// File-system utilities of the library: temporary names, folders, file searches, the short form of a path,
// cutting a file stream and the attributes of a disk file as the ZIP headers keep them.

#include <cstdint>
#include <string>
#include <vector>

namespace basetool::ziplib {

class TFileStream;

// Search attributes and DOS file attributes.
constexpr std::uint32_t faReadOnly = 0x01;
constexpr std::uint32_t faHidden = 0x02;
constexpr std::uint32_t faSysFile = 0x04;
constexpr std::uint32_t faVolumeID = 0x08;
constexpr std::uint32_t faDirectory = 0x10;
constexpr std::uint32_t faArchive = 0x20;
constexpr std::uint32_t faAnyFile = 0x3F;

// The tool's own folder for temporary files: made on first use inside the system's temporary folder, where
// only the user may enter it, and removed at the end of the program when it is empty.
std::string QbSystemTempDirectory();

// A name with the prefix "VMS" in the directory when it exists, else in the tool's temporary folder. With create
// a new empty file of that name is made (never over an existing file or link), only its owner's unless told
// otherwise; without, only the name is formed.
std::string QbGetTempFileName(const std::string& directory, bool create, bool owner_only = true);

// False for a name with '*' or '?'; else whether a folder of that name exists.
bool QbDirectoryExists(const std::string& name);
// Creates every missing level of the path; a failure raises EInOutError.
void QbCreateDirectories(const std::string& path);
// Appends the path part of the mask followed by each name a search of the mask finds (folders only with
// faDirectory in the attributes); with recurse the search runs again in every subfolder, depth first. Links to
// folders are not followed. Names come in sorted order.
void QbFindFiles(const std::string& mask, std::uint32_t attributes, std::vector<std::string>& list, bool recurse);
// The same with a mask that does not begin at the root taken below the base folder (the names listed stay as
// the mask spells them), where the search would otherwise make the base the current folder.
void QbFindFilesFrom(const std::string& base, const std::string& mask, std::uint32_t attributes,
                     std::vector<std::string>& list, bool recurse);
// The path as it is: this system keeps no short names. A missing folder on the way raises EQbException
// "Path not found", a missing file EQbFileNotFound.
std::string QbGetShortFileSpec(const std::string& path);
// Positions the stream at the size and ends the file there.
void QbTruncateStream(TFileStream& stream, std::int64_t size);
// Bytes free for the user on the volume that holds the path; 0 when it cannot be told.
std::int64_t QbGetDriveFreeSpace(const std::string& path);

// The DOS attributes of a disk file: archive for a file, directory for a folder, read-only when the owner may
// not write it.
std::uint32_t QbFileAttributes(const std::string& path);

}  // namespace basetool::ziplib
