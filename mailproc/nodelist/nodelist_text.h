#pragma once
// Nodelist and nodediff text as the lists are read: a reader of list files that hands out lines with their
// byte offsets, and the splitting of a nodelist line into its words and the rest of its fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/file.h"
#include "platform/win/file_error.h"

namespace mailproc {

// Reads a list file as the lists' text mode reads it: CR LF comes as LF, a lone CR stays, and a Ctrl-Z ends the
// file. A line comes with its LF; a line longer than the piece size comes in pieces, each with the byte offset
// where it begins, so a seek to an offset finds the same piece again.
class NodelistTextReader
{
public:
    [[nodiscard]] platform::win::FileError Open(std::string_view path);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    // Goes to a byte offset of the file; false when the file cannot go there.
    [[nodiscard]] bool Seek(std::int64_t offset);
    // The next piece of at most max_chars characters (LF included); false at the end of the file. offset is the
    // byte position where the piece began.
    [[nodiscard]] bool ReadLine(std::string& line, std::size_t max_chars, std::int64_t& offset);
    [[nodiscard]] bool ReadLine(std::string& line, std::size_t max_chars);

private:
    // The byte at the read position (refilling the buffer); -1 at the end of the file or on an error.
    int Peek();
    bool Fill();

    platform::win::File m_file;
    std::string m_buffer;
    std::size_t m_pos = 0;
    std::int64_t m_buffer_start = 0;  // file offset of m_buffer[0]
    bool m_end = false;               // no bytes behind the buffer, or a Ctrl-Z was met
};

// The first six words of a nodelist line: cut at commas (TAB, CR and LF too), empty words skipped, each cut to
// 35 characters with every '_' made a blank, the first upper-cased. A word the line does not have is empty. For
// a line that begins with a comma the words are number, system, location, sysop, phone, speed; otherwise
// keyword, number, system, location, sysop, phone.
inline constexpr std::size_t kNodelistWordWidth = 35;
using NodelistWords = std::array<std::string, 6>;
NodelistWords SplitNodelistLine(std::string_view line);

// The raw text behind the sixth comma of a line that begins with a comma, behind the seventh otherwise (empty
// fields count), cut to 75 characters: the speed and flags, or the flags alone; the LF that ends the line stays
// when it fits.
inline constexpr std::size_t kRestWidth = 75;
std::string NodelistRest(std::string_view line);

// A decimal number as the C library's atoi reads it (blanks, a sign, digits), kept in 16 bits as an unsigned
// short conversion keeps it.
std::uint16_t ListNumber(std::string_view text);

}  // namespace mailproc
