#include "mailer/freqdlg/file_list_index.h"

#include <algorithm>
#include <new>

namespace mailer {

namespace pw = platform::win;

namespace {

constexpr std::size_t kBlockBytes = 1 << 16;

}  // namespace

IndexResult FileListIndex::Reset()
{
    m_offsets.clear();
    m_position = 0;
    m_too_big = false;
    try {
        m_offsets.reserve(kMaxFileListLines + 1);
    } catch (const std::bad_alloc&) {
        return IndexResult::NoMemory;
    }
    m_offsets.push_back(0);
    return IndexResult::Ok;
}

IndexResult FileListIndex::Feed(std::string_view bytes)
{
    if (m_too_big)
        return IndexResult::TooBig;
    std::size_t at = 0;
    while ((at = bytes.find('\n', at)) != std::string_view::npos) {
        if (m_offsets.size() > kMaxFileListLines) {
            m_too_big = true;
            return IndexResult::TooBig;
        }
        ++at;
        m_offsets.push_back(m_position + at);
    }
    m_position += bytes.size();
    return IndexResult::Ok;
}

IndexResult FileListIndex::Build(const std::string& path)
{
    if (const IndexResult r = Reset(); r != IndexResult::Ok)
        return r;
    pw::File file;
    if (file.Open(path, {.access = pw::FileAccess::Read}) != pw::FileError::None)
        return IndexResult::OpenFailed;
    std::string block(kBlockBytes, '\0');
    for (;;) {
        std::size_t done = 0;
        if (file.Read(block.data(), block.size(), done) != pw::FileError::None || done == 0)
            return IndexResult::Ok;
        if (const IndexResult r = Feed(std::string_view(block.data(), done)); r != IndexResult::Ok)
            return r;
    }
}

std::string BuildPage(std::string_view bytes, int lines)
{
    std::string page;
    page.reserve(std::min(kPageBytes, bytes.size() * 2));
    std::size_t last_line_end = 0;
    int ended = 0;
    for (const char c : bytes) {
        const std::size_t width = c == '\n' ? 2 : 1;
        if (page.size() + width > kPageBytes) {
            if (last_line_end > 0)
                page.resize(last_line_end);
            return page;
        }
        if (c != '\n') {
            page += c;
            continue;
        }
        page += "\r\n";
        last_line_end = page.size();
        if (++ended > lines)
            return page;
    }
    return page;
}

bool FileListReader::Open(const std::string& path)
{
    m_file.Close();
    return m_file.Open(path, {.access = pw::FileAccess::Read}) == pw::FileError::None;
}

void FileListReader::Close()
{
    m_file.Close();
}

std::string FileListReader::Read(std::uint64_t offset, std::size_t count)
{
    std::string bytes(count, '\0');
    std::size_t done = 0;
    if (!m_file.IsOpen() || m_file.ReadAt(offset, bytes.data(), bytes.size(), done) != pw::FileError::None)
        return {};
    bytes.resize(done);
    return bytes;
}

std::string FileListReader::Page(const FileListIndex& index, std::size_t line, int lines)
{
    if (line >= index.LineCount())
        return {};
    return BuildPage(Read(index.Offset(line), kPageBytes), lines);
}

std::string FileListReader::Line(const FileListIndex& index, std::size_t line)
{
    if (line >= index.LineCount())
        return {};
    std::string text = Read(index.Offset(line), kSearchLineBytes);
    if (const std::size_t end = text.find('\n'); end != std::string::npos)
        text.resize(end);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

}  // namespace mailer
