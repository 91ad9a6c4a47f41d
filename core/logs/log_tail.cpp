#include "core/logs/log_tail.h"

#include "platform/win/file.h"

namespace core {

bool ReadLogTail(const std::string& path, std::string& text)
{
    namespace pw = platform::win;
    text.clear();
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    if (file.Open(path, mode) != pw::FileError::None)
        return false;
    const std::int64_t size = file.Size();
    std::int64_t start = 0;
    if (size > kLogViewWholeLimit)
        start = size - kLogViewTail;
    std::string bytes(static_cast<std::size_t>(size - start), '\0');
    std::size_t done = 0;
    if (file.ReadAt(static_cast<std::uint64_t>(start), bytes.data(), bytes.size(), done) != pw::FileError::None)
        return false;
    bytes.resize(done);

    std::size_t pos = 0;
    if (start > 0) {
        // The first line read is most likely a piece of one: it is left out.
        const std::size_t end = bytes.find('\n');
        pos = end == std::string::npos ? bytes.size() : end + 1;
    }
    text.reserve(bytes.size() - pos + bytes.size() / 32);
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        const bool has_end = end != std::string::npos && end - pos < kLogViewPiece;
        std::size_t piece_end = has_end ? end : std::min(bytes.size(), pos + kLogViewPiece);
        std::size_t line_end = piece_end;
        if (has_end && line_end > pos && bytes[line_end - 1] == '\r')
            --line_end;
        text.append(bytes, pos, line_end - pos).append("\r\n");
        pos = has_end ? piece_end + 1 : piece_end;
    }
    return true;
}

}  // namespace core
