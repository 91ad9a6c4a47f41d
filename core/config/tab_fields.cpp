#include "core/config/tab_fields.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace core {

namespace {

// Start and length of field n; false when the text has fewer fields.
bool FindField(std::string_view text, int n, char delimiter, std::size_t& start, std::size_t& length)
{
    if (n < 0)
        return false;
    std::size_t pos = 0;
    for (int i = 0;; ++i) {
        const std::size_t end = text.find(delimiter, pos);
        if (i == n) {
            start = pos;
            length = (end == std::string_view::npos ? text.size() : end) - pos;
            return true;
        }
        if (end == std::string_view::npos)
            return false;
        pos = end + 1;
    }
}

// Position of the k-th TAB (k from 1), or npos.
std::size_t NthTab(std::string_view line, int k)
{
    std::size_t pos = std::string_view::npos;
    for (int i = 0; i < k; ++i) {
        pos = line.find('\t', pos == std::string_view::npos ? 0 : pos + 1);
        if (pos == std::string_view::npos)
            break;
    }
    return pos;
}

}  // namespace

int GetField(std::string_view text, int n, std::string& out, char delimiter)
{
    std::size_t start = 0;
    std::size_t length = 0;
    if (!FindField(text, n, delimiter, start, length)) {
        out.clear();
        return 0;
    }
    out.assign(text.substr(start, length));
    return 1;
}

int GetFieldBuf(std::string_view text, int n, char* buffer, std::size_t buffer_size, char delimiter)
{
    std::size_t start = 0;
    std::size_t length = 0;
    const bool found = FindField(text, n, delimiter, start, length);
    if (buffer == nullptr || buffer_size == 0)
        return found ? 1 : 0;
    if (!found) {
        buffer[0] = '\0';
        return 0;
    }
    if (length > buffer_size - 1)
        length = buffer_size - 1;
    std::memcpy(buffer, text.data() + start, length);
    buffer[length] = '\0';
    return 1;
}

int GetFieldInt(std::string_view text, int n)
{
    std::string field;
    GetField(text, n, field);
    errno = 0;
    const long value = std::strtol(field.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string GetLineTag(std::string_view line)
{
    std::string tag;
    GetField(line, 0, tag);
    return tag;
}

void SetTabField(std::string& line, int n, std::string_view text)
{
    if (n < 0)
        return;
    std::size_t tabs = 0;
    for (char c : line)
        tabs += (c == '\t');
    if (tabs < static_cast<std::size_t>(n))
        line.append(static_cast<std::size_t>(n) - tabs, '\t');
    const std::size_t head_end = n == 0 ? 0 : NthTab(line, n) + 1;
    const std::size_t next_tab = NthTab(line, n + 1);
    std::string result = line.substr(0, head_end);
    result.append(text);
    if (next_tab == std::string::npos)
        result += '\t';
    else
        result.append(line, next_tab, std::string::npos);
    line = std::move(result);
}

void ReplaceLineTag(std::string& line, std::string_view text)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
        line.insert(0, text);
    else
        line.replace(0, tab, text);
}

}  // namespace core
