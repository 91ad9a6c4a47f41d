#pragma once
// The description lines of a requested file in the reply: its entry of "FILES.BBS" in the file's folder and the
// continuation lines after it, each ended with a CR. A line copied from the list keeps its own line feed
// before that CR; continuation lines lose their leading blanks and '+' and are indented by 13 blanks.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mailer {

// Lines of a file list are read as a buffer of 2048 bytes reads them; a list is read up to this size.
inline constexpr std::size_t kFilesBbsLineMax = 2047;
inline constexpr std::size_t kFilesBbsReadMax = 32u << 20;

// The entry of the upper-cased name in the list's bytes: the first line whose first word, upper-cased,
// begins with the name. Appends the entry to out; false when no line begins with it.
bool DescribeFromFilesBbs(std::string_view files_bbs, std::string_view upper_name, std::string& out);

// The lists read while one request is answered, by folder; a folder without a list is remembered as such.
class FilesBbsCache
{
public:
    const std::optional<std::string>& ListOf(const std::string& directory);

private:
    std::map<std::string, std::optional<std::string>> m_lists;
};

// `DescribeRequestedFile`: the description of one found file into out (emptied first). Without a list in the
// folder "%-13s*No description available!*" with the path and false; a list without the file's entry gives
// the same line with the upper-cased name.
bool DescribeRequestedFile(const std::string& path, std::string& out, FilesBbsCache& cache);

}  // namespace mailer
