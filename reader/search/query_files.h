#pragma once
// The files of the extended search: query files ".qry" (one condition line per text line, fields split by TAB),
// beside each the ".sda" list whose first line is the copy-to area, and result files ".qre" (one result row per
// line, stored in OEM, shown in ANSI).

#include <string>
#include <string_view>
#include <vector>

namespace reader {

// The condition line of a text line of a query file: a line holding a TAB splits only at TABs and stays as it
// is, so saved patterns with ',' come back unchanged; a line without one (written by hand) splits at ','.
std::string QueryLineOfFileLine(std::string_view file_line);

// The ".sda" file beside a query file: the path with its extension replaced (or added).
std::string CopyToFileOf(std::string_view query_path);

// Writes the condition lines; the old ".sda" is deleted and a new one written only when the copy-to tag, trimmed,
// is longer than one character. false when the query file could not be written.
bool SaveQueryFile(const std::string& path, const std::vector<std::string>& lines, std::string_view copy_to_tag);
// The condition lines of the file, and the copy-to tag of its ".sda" when that holds a line (else copy_to_tag
// stays). false when the query file cannot be read.
bool LoadQueryFile(const std::string& path, std::vector<std::string>& lines, std::string& copy_to_tag);

// Result rows (ANSI) written converted to OEM; false when the file could not be written.
bool SaveResultFile(const std::string& path, const std::vector<std::string>& rows);
// The rows of the file converted to ANSI; false when it cannot be read.
bool LoadResultFile(const std::string& path, std::vector<std::string>& rows);

}  // namespace reader
