#pragma once
// The header editor's commands that rewrite an area's files as a whole or add mails at their ends: cut after a
// mail, delete a range of mails, append the shown mail again, import the mails of another text file, and copy
// mails to and paste them from the message buffer. Cut and delete write a new pair of files and replace both
// old files or neither; the additions write a record only when it is whole and cut the files back to their last
// whole record when a write fails. Every change asks the base guard first. Each returns after its box, if any.

#include <functional>
#include <string>

#include "basetool/archive_window.h"
#include "basetool/header_editor_base.h"

namespace basetool {

class BaseGuard;
class TMSGBuffer;

enum class BulkResult { Done, Refused, NotOpened, Failed };

// Keeps the mails up to and including the row; the rows after it go. Each kept mail is copied from its header's
// offset, so texts of a sorted area stay with their headers.
BulkResult CutAfter(BaseGuard& guard, const AreaFilePaths& paths, int row);
// Drops the rows top to bottom; the others are renumbered and their records moved together.
BulkResult DeleteRows(BaseGuard& guard, const AreaFilePaths& paths, int top, int bottom);
// Appends a mail: the header as given (index, offset and length are set here), its prefix built from it with the
// prefix's area tag, and the stored text bytes.
BulkResult AppendMail(BaseGuard& guard, const AreaFilePaths& paths, const HdrRecord& header, MesPrefix prefix,
                      const std::string& stored_text);
// Appends the records of a text file of the base's layout, each with the area's tag; a source that ends inside a
// record keeps the records before it and reports the failure.
BulkResult ImportTextFile(BaseGuard& guard, const AreaFilePaths& paths, const std::string& source,
                          const std::string& area_tag);
// Appends the records of a ZVMF archive's "base.vmf", extracted into a temporary file first (with the archive
// window around it), each with the area's tag and a prefix that starts from zeros; a record is written only when
// it is whole, and a member that ends inside a record keeps the records before it and reports the failure.
BulkResult ImportZvmf(BaseGuard& guard, const AreaFilePaths& paths, const std::string& archive,
                      const std::string& area_tag, const std::function<void(const ArchiveWork&)>& archive_window);
// Copies the rows top to bottom into the emptied message buffer.
BulkResult CopyToBuffer(const AreaFilePaths& paths, TMSGBuffer& buffer, int top, int bottom);
// Appends every mail of the buffer; each keeps the area tag it was buffered with.
BulkResult PasteFromBuffer(BaseGuard& guard, const AreaFilePaths& paths, TMSGBuffer& buffer);

}  // namespace basetool
