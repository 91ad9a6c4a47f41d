#pragma once
// Merging a nodelist with the nodediff of its next edition. A nodediff is text: a line beginning with 'A', 'C' or
// 'D' (either case) is a command whose count is the number behind the letter (add that many of the diff's lines,
// copy that many of the old list's, skip that many); every other line does nothing. The old list's rest follows
// the last command. Lines are written with CR LF.

#include <string>

namespace mailproc {

// The text of the new edition (appended to text); false when the diff or the list cannot be opened.
bool MergeNodediff(const std::string& old_list, const std::string& diff, std::string& text);

// The path of the edition a diff makes of a list: the list's path up to its last '.' and the diff's day number
// in three digits.
std::string NextEditionPath(const std::string& old_list, const std::string& diff);

// Where a nodediff that must not be taken again is set aside: its name with the dot made '_' and ".BAD"
// behind it ("NODEDIFF.107" -> "NODEDIFF_107.BAD"), so that no search for the diffs of its list finds it; a
// number is added when such a file exists.
std::string SetAsideName(const std::string& path);
// Renames the file there; the new path, or empty when it could not be renamed.
std::string SetAsideFile(const std::string& path);

// ApplyNodediff: 1 when the new edition was written, its CRC matched the value its first line states, and it
// replaced the old list (the old list and the diff deleted, the old list queued for deletion); 0 otherwise. A
// new edition whose CRC does not match is not kept: the old list stays and the diff is set aside.
int ApplyNodediff(const std::string& old_list, const std::string& diff);

}  // namespace mailproc
