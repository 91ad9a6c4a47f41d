#pragma once
// The editions of a list in the nodelist folder: a list's files are named by the list name, a dot and the day
// number ("NODELIST.123"); archives of it ("NODELIST.Z23") lie beside them. Finding the newest edition, the
// day number of a file, and removing the editions a newer one has replaced.

#include <string>
#include <string_view>
#include <vector>

#include "mailproc/nodelist/nodelist_directory.h"

namespace mailproc {

// The part of the file name behind its first dot ("" without one); a folder's dots do not count.
std::string FileExtensionText(std::string_view path);
bool IsAllDigits(std::string_view text);

// FindNewestNodelist: among the files "base.*" whose extension is all digits, the one written last (on equal
// times the first by name); 1 with its path (the folder of base joined with the name as it is on the disk).
int FindNewestNodelist(const std::string& base_path, std::string& out_path);

// GetExtensionNumber: the decimal number behind the last '.' of the path; -1 for a path shorter than two
// characters.
int GetExtensionNumber(std::string_view path);

// The paths of replaced editions, deleted at the end of a compile (the deletion queue of the compile).
void QueueFileForDeletion(const std::string& path);
std::vector<std::string> TakeDeletionQueue();
void ClearDeletionQueue();

// DeleteOldNodelistFiles: of the editions "base.*" with all-digit extensions the newest stays and every other
// is deleted ("Deleting old Nodelist %s"), except those the directory table names.
void DeleteOldNodelistFiles(const std::string& base_path, const NodelistDirectory& keep);

// The path is one of the lists of the table (compared without regard to case).
bool NamedInDirectory(const NodelistDirectory& table, std::string_view path);

}  // namespace mailproc
