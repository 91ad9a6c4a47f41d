#pragma once
// ZVMF archives: ZIP files of the tool's zip kit (fast deflation, bare names) holding the packed mails in the
// member "base.vmf" and, optionally, a description in "descript.txt". Every reader and writer of the tool goes
// through here. Members are extracted into files, never into memory (the description alone, which is bounded);
// an archive is written beside its final name, read back with every CRC tested and only then renamed over the
// old one, carrying the old archive's other members. Failures raise the ZIP library's exceptions, whose what()
// is the text to show.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "basetool/base_archive_progress.h"

namespace basetool {

inline constexpr std::string_view kZvmfRecordsMember = "base.vmf";
inline constexpr std::string_view kZvmfDescriptionMember = "descript.txt";

// The largest description read into memory; a bigger one raises.
inline constexpr std::int64_t kZvmfDescriptionLimit = 1 << 20;

// Extracts the member of the archive into the file target, which is created anew (an existing file is cut to
// nothing first). False when the archive holds no such member: the file is then empty. An archive that does not
// read, a damaged member or the user's stop raises, and the file is left empty.
bool ExtractZvmfMember(const std::string& archive, std::string_view member, const std::string& target,
                       const ArchiveProgress& progress = {});

// The text of "descript.txt" as stored (CR LF lines), empty when the archive holds none. Raises as above.
std::string ReadZvmfDescription(const std::string& archive, const ArchiveProgress& progress = {});

struct ZvmfContent
{
    // A file whose bytes become "base.vmf"; empty keeps the member of the old archive.
    std::string records_file;
    // The new "descript.txt"; none keeps the member of the old archive.
    std::optional<std::string> description;
    // Whether the members of an existing archive that are not replaced go into the new one; without, the new
    // archive holds only what is given here.
    bool keep_old_members = true;
};

// Writes the archive. An existing one that does not read as a ZIP archive (when its members are kept), a source
// that cannot be read, a write or a read-back that fails, or the user's stop raise and leave the old archive
// and its name as they were.
void WriteZvmf(const std::string& archive, const ZvmfContent& content, const ArchiveProgress& progress = {});

}  // namespace basetool
