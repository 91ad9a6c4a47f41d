#pragma once
// The bytes of an incoming packet, read forward through a buffer from a file or from memory. Every read is
// bounded by what the source holds: past its end a read gives less (or -1), never stale bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/win/file.h"

namespace mailproc {

class ByteSource
{
public:
    // Reads the file through a buffer; Open fails when it cannot be opened for reading.
    ByteSource() = default;
    // Reads the given bytes (kept by the caller for the life of the source).
    explicit ByteSource(std::span<const std::uint8_t> bytes)
        : m_data(bytes.data()), m_end(bytes.size()), m_size(bytes.size())
    {
    }

    [[nodiscard]] bool Open(const std::string& path);
    void Close() { m_file.Close(); }

    // The next byte, or -1 at the end (or after a read error, which ends the source).
    int Get()
    {
        if (m_pos == m_end && !Fill())
            return -1;
        ++m_consumed;
        return m_data[m_pos++];
    }
    // Up to size bytes into out; the count read.
    std::size_t Read(std::uint8_t* out, std::size_t size);

    enum class TextRun {
        Nul,   // the NUL came (read, not appended)
        End,   // the source ended first
        Full,  // room bytes were appended; the next byte is unread
    };
    // Appends the bytes up to the next NUL to out, LF bytes dropped, until out has grown by room bytes.
    TextRun AppendText(std::string& out, std::size_t room);
    // Bytes consumed so far.
    std::uint64_t Position() const { return m_consumed; }
    // The file's size when read from a file, else the size of the bytes.
    std::uint64_t Size() const { return m_size; }

private:
    bool Fill();

    platform::win::File m_file;
    std::vector<std::uint8_t> m_buffer;
    const std::uint8_t* m_data = nullptr;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::uint64_t m_consumed = 0;
    std::uint64_t m_size = 0;
    bool m_from_file = false;
};

}  // namespace mailproc
