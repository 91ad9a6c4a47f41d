#pragma once
// Unpacking an archive with the packer table's unpack command, for the inbound post-processing, the hatch
// dialog's description import and the outbound viewer. The unpacker works in a fresh staging folder inside the
// target; only plain files come out of it, under their own names, replacing files of the same name in the
// target, except the nodelist compiler's index and temporary files and the station's hook files, which an
// archive never replaces. The archive itself stays.

#include <functional>
#include <string>
#include <string_view>

#include "mailproc/bundles/archive_library.h"

namespace mailproc {

// The staging folder's name inside the target.
constexpr const char* kUnpackStagingFolder = ".unpack-archive";

// Names an archive never replaces in a target folder (compared without regard to case).
bool IsProtectedUnpackName(std::string_view name);

// How an unpack is shown: the title of the unpacker's window, and who hears its command line before it runs.
struct UnpackShow
{
    std::string window_title;  // empty: "Decrunching File" in the UI language
    std::function<void(const std::string& command_line)> command;
};

// UnpackArchive: 1 unpacked, 0 failed. A file of no known packer shows "E_UNKNOWNPACKER"; a file that cannot be
// opened fails quietly; an unpacker that ends with a code other than 0 shows "E_DEPFAULED" with its command line.
int UnpackArchive(const std::string& archive, const std::string& target, const UnpackShow& show = {});

// The same through the archive library's UnPack (every entry, existing files replaced) into the staging folder;
// its files are placed only when UnPack answered 0. The call as the library answered it.
ExportCall UnpackArchiveBuiltin(const std::string& archive, const std::string& target);

}  // namespace mailproc
