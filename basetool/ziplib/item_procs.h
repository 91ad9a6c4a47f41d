#pragma once
// The item procedures the zipper and the zip kit hand to their archive: compress an entry from a disk file or a
// stream, extract one to a file or a stream, and test one. Extraction to a file writes a new file beside the
// target and renames it over the target only when the entry checked out, so a bad entry never harms the file
// already there; names are kept inside the base folder, and no link is followed on the way.

#include <string>

namespace basetool::ziplib {

class TQbZipArchive;
class TQbZipItem;
class TStream;

void ZipItemFromFile(TQbZipArchive& archive, TQbZipItem& item, TStream& output);
// A missing source raises EQbZipNoInsertion.
void ZipItemFromStream(TQbZipArchive& archive, TQbZipItem& item, TStream& output, TStream* input);
void UnzipItemToFile(TQbZipArchive& archive, TQbZipItem& item, const std::string& name);
// A missing target raises EQbBadStream.
void UnzipItemToStream(TQbZipArchive& archive, TQbZipItem& item, TStream* stream);
void TestItem(TQbZipArchive& archive, TQbZipItem& item);

// The target of an entry name below the base folder: '\' and '/' both separate; the whole path with
// restore_path, else the last part alone. False for a name that is absolute, has a drive, a "." or ".." part,
// an empty part or a control character: such a name could reach outside the folder or name nothing.
bool EntryTargetPath(const std::string& base, const std::string& name, bool restore_path, std::string& target);

}  // namespace basetool::ziplib
