#pragma once
// The line index of a remote system's file list and the pages read from it. One pass over the file stores the
// offset behind every line feed (64-bit, so lists beyond 4 GB index too); a list of more than 499,995 line feeds
// is refused. A page is read from the file on demand: the lines from one on, line feeds made CR LF, at most
// 20,000 bytes, ending at the last line end within them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/file.h"

namespace mailer {

inline constexpr std::size_t kMaxFileListLines = 499995;
inline constexpr std::size_t kPageBytes = 20000;
// The longest line a search reads.
inline constexpr std::size_t kSearchLineBytes = 198;

enum class IndexResult { Ok, OpenFailed, TooBig, NoMemory };

class FileListIndex
{
public:
    // Starts again with entry 0 (offset 0); NoMemory when room for the entries cannot be had.
    IndexResult Reset();
    // The next bytes of the list; TooBig (and no further entries) at the line feed beyond the limit.
    IndexResult Feed(std::string_view bytes);
    // Reset, then the whole file in blocks.
    IndexResult Build(const std::string& path);

    // Entries: 1 + the line feeds stored.
    std::size_t LineCount() const { return m_offsets.size(); }
    std::uint64_t Offset(std::size_t line) const { return m_offsets[line]; }

private:
    std::vector<std::uint64_t> m_offsets;
    std::uint64_t m_position = 0;
    bool m_too_big = false;
};

// The page from bytes that begin at a line start: up to the line feed that ends line `lines` + 1, or the end of
// the bytes, each line feed as CR LF, within kPageBytes (cut at its last line end, or at the limit when one line
// alone is longer).
std::string BuildPage(std::string_view bytes, int lines);

// Reads a page of the open list from a line of the index (the bytes read are bounded by kPageBytes).
class FileListReader
{
public:
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    std::string Page(const FileListIndex& index, std::size_t line, int lines);
    // Line `line` without its line end, at most kSearchLineBytes of it.
    std::string Line(const FileListIndex& index, std::size_t line);

private:
    std::string Read(std::uint64_t offset, std::size_t count);
    platform::win::File m_file;
};

}  // namespace mailer
