#pragma once
// An archive our libraries read beside the library they stand on: a regular file opened for reading, read at
// offsets, and searched near its start for the marker that begins the archive (behind a self-extractor).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/arclibs/read_at.h"

namespace platform::arclibs {

class ArchiveFile
{
public:
    explicit ArchiveFile(const std::string& path);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // A regular file, opened.
    bool IsOpen() const { return m_fd >= 0; }
    std::int64_t Size() const { return m_size; }
    ReadAtFn Reader() const;
    // Where the first marker lies within the first MiB; -1 when it does not.
    std::int64_t Find(std::string_view marker) const;

private:
    int m_fd = -1;
    std::int64_t m_size = 0;
};

}  // namespace platform::arclibs
