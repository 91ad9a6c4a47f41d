#include "mailproc/nodelist/nodelist_text.h"

#include <algorithm>
#include <climits>

#include "platform/win/code_page.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

constexpr std::size_t kReadSize = 64 * 1024;
constexpr int kCtrlZ = 0x1A;

bool IsWordSeparator(char c)
{
    return c == ',' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

pw::FileError NodelistTextReader::Open(std::string_view path)
{
    Close();
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    return m_file.Open(path, mode);
}

void NodelistTextReader::Close()
{
    m_file.Close();
    m_buffer.clear();
    m_pos = 0;
    m_buffer_start = 0;
    m_end = false;
}

bool NodelistTextReader::Seek(std::int64_t offset)
{
    if (!m_file.IsOpen() || offset < 0 || m_file.Seek(offset, pw::SeekFrom::Begin) != pw::FileError::None)
        return false;
    m_buffer.clear();
    m_pos = 0;
    m_buffer_start = offset;
    m_end = false;
    return true;
}

bool NodelistTextReader::Fill()
{
    if (m_end || !m_file.IsOpen())
        return false;
    m_buffer_start += static_cast<std::int64_t>(m_pos);
    m_buffer.erase(0, m_pos);
    m_pos = 0;
    const std::size_t had = m_buffer.size();
    m_buffer.resize(had + kReadSize);
    std::size_t done = 0;
    if (m_file.Read(m_buffer.data() + had, kReadSize, done) != pw::FileError::None)
        done = 0;
    m_buffer.resize(had + done);
    if (done == 0)
        m_end = true;
    return done > 0;
}

int NodelistTextReader::Peek()
{
    if (m_pos >= m_buffer.size() && !Fill())
        return -1;
    const int c = static_cast<unsigned char>(m_buffer[m_pos]);
    if (c == kCtrlZ) {
        // The end of the text: nothing behind it is read.
        m_end = true;
        m_buffer.resize(m_pos);
        return -1;
    }
    return c;
}

bool NodelistTextReader::ReadLine(std::string& line, std::size_t max_chars, std::int64_t& offset)
{
    line.clear();
    if (Peek() < 0 || max_chars == 0)
        return false;
    offset = m_buffer_start + static_cast<std::int64_t>(m_pos);
    while (line.size() < max_chars) {
        int c = Peek();
        if (c < 0)
            break;
        ++m_pos;
        if (c == '\r' && Peek() == '\n') {
            ++m_pos;
            c = '\n';
        }
        line.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    return true;
}

bool NodelistTextReader::ReadLine(std::string& line, std::size_t max_chars)
{
    std::int64_t offset = 0;
    return ReadLine(line, max_chars, offset);
}

NodelistWords SplitNodelistLine(std::string_view line)
{
    NodelistWords words;
    std::size_t n = 0;
    std::size_t p = 0;
    while (n < words.size() && p < line.size()) {
        while (p < line.size() && IsWordSeparator(line[p]))
            ++p;
        const std::size_t start = p;
        while (p < line.size() && !IsWordSeparator(line[p]))
            ++p;
        if (p == start)
            break;
        std::string word(line.substr(start, std::min(p - start, kNodelistWordWidth)));
        std::replace(word.begin(), word.end(), '_', ' ');
        words[n++] = std::move(word);
    }
    words[0] = pw::UpperCase(words[0], pw::CurrentCodePages().oem);
    return words;
}

std::string NodelistRest(std::string_view line)
{
    const int commas = !line.empty() && line.front() == ',' ? 6 : 7;
    std::size_t p = 0;
    for (int seen = 0; seen < commas; ++seen) {
        const std::size_t comma = line.find(',', p);
        if (comma == std::string_view::npos)
            return {};
        p = comma + 1;
    }
    return std::string(line.substr(p, kRestWidth));
}

std::uint16_t ListNumber(std::string_view text)
{
    std::size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r')))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    long long value = 0;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
        value = std::min<long long>(value * 10 + (text[p] - '0'), INT_MAX);
    const int number = static_cast<int>(negative ? -value : value);
    return static_cast<std::uint16_t>(number);
}

}  // namespace mailproc
