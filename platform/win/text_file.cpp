#include "platform/win/text_file.h"

#include "platform/win/file_system.h"

namespace platform::win {

namespace {

constexpr std::size_t kReadChunk = 1 << 15;

}  // namespace

FileError TextReader::Open(std::string_view path, FileShare share)
{
    m_buffer.clear();
    m_pos = 0;
    m_eof = false;
    return m_file.Open(path, {.access = FileAccess::Read, .share = share});
}

bool TextReader::Fill()
{
    if (m_eof || !m_file.IsOpen())
        return false;
    if (m_pos > 0) {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
    }
    const std::size_t old = m_buffer.size();
    m_buffer.resize(old + kReadChunk);
    std::size_t got = 0;
    if (m_file.Read(m_buffer.data() + old, kReadChunk, got) != FileError::None)
        got = 0;
    m_buffer.resize(old + got);
    if (got == 0)
        m_eof = true;
    return got > 0;
}

bool TextReader::ReadLine(std::string& line, std::size_t max_length)
{
    line.clear();
    for (;;) {
        const std::size_t nl = m_buffer.find('\n', m_pos);
        const std::size_t available = (nl == std::string::npos ? m_buffer.size() : nl) - m_pos;
        if (max_length != 0 && available > max_length) {
            line.assign(m_buffer, m_pos, max_length);
            m_pos += max_length;
            return true;
        }
        if (nl != std::string::npos) {
            line.assign(m_buffer, m_pos, nl - m_pos);
            m_pos = nl + 1;
            break;
        }
        if (!Fill()) {
            if (m_pos >= m_buffer.size())
                return false;
            line.assign(m_buffer, m_pos, std::string::npos);
            m_pos = m_buffer.size();
            break;
        }
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

FileError ReadTextLines(std::string_view path, std::vector<std::string>& lines)
{
    lines.clear();
    TextReader reader;
    if (const FileError e = reader.Open(path); e != FileError::None)
        return e;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return FileError::None;
}

FileError WriteTextLines(std::string_view path, const std::vector<std::string>& lines, LineEnd end, bool owner_only)
{
    const std::string_view eol = end == LineEnd::CrLf ? "\r\n" : "\n";
    std::string bytes;
    for (const auto& l : lines) {
        bytes += l;
        bytes += eol;
    }
    return WriteFileAtomically(path, bytes, owner_only);
}

FileError AppendText(std::string_view path, std::string_view text)
{
    File out;
    if (const FileError e =
            out.Open(path, {.access = FileAccess::Write, .disposition = FileDisposition::OpenAlways, .append = true});
        e != FileError::None)
        return e;
    return out.Write(text);
}

}  // namespace platform::win
