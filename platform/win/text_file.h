#pragma once
// Text files line by line. Readers take LF or CR LF line ends alike and never hand out the CR; writers choose
// the line end the file's readers expect (LF for our own files, CR LF where a peer or a stored format wants it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/file.h"
#include "platform/win/file_error.h"

namespace platform::win {

enum class LineEnd { Lf, CrLf };

class TextReader
{
public:
    [[nodiscard]] FileError Open(std::string_view path, FileShare share = FileShare::ReadWrite);
    // The next line without its line end; false at the end of the file. A line longer than max_length comes in
    // pieces of max_length characters, as a fixed line buffer reads it.
    [[nodiscard]] bool ReadLine(std::string& line, std::size_t max_length = SIZE_MAX);
    void Close() { m_file.Close(); }
    bool IsOpen() const { return m_file.IsOpen(); }

private:
    bool Fill();

    File m_file;
    std::string m_buffer;
    std::size_t m_pos = 0;
    bool m_eof = false;
};

// Every line of the file; an error when it cannot be opened or read.
[[nodiscard]] FileError ReadTextLines(std::string_view path, std::vector<std::string>& lines);

// Replaces the file with the lines, each ended with the line end (written beside it and renamed over it).
[[nodiscard]] FileError WriteTextLines(std::string_view path, const std::vector<std::string>& lines, LineEnd end,
                                       bool owner_only = false);

// Appends the bytes at the end of the file (also while other processes append), creating it when missing.
[[nodiscard]] FileError AppendText(std::string_view path, std::string_view text);

}  // namespace platform::win
