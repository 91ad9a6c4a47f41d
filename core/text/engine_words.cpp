#include "core/text/engine_words.h"

#include <cstring>

namespace core {

namespace {

// Start and length of word n (from 1); false when there are fewer words.
bool FindWord(int n, std::string_view text, std::string_view delimiters, std::size_t& start, std::size_t& length)
{
    std::size_t pos = 0;
    for (int i = 1; n >= 1; ++i) {
        while (pos < text.size() && IsDelimiter(text[pos], delimiters))
            ++pos;
        if (pos == text.size())
            return false;
        std::size_t end = pos;
        while (end < text.size() && !IsDelimiter(text[end], delimiters))
            ++end;
        if (i == n) {
            start = pos;
            length = end - pos;
            return true;
        }
        pos = end;
    }
    return false;
}

}  // namespace

int AppendBackslash(std::string& path)
{
    if (path.empty() || (path.back() != '\\' && path.back() != '/'))
        path += '/';
    return 0;
}

int IsDelimiter(char c, std::string_view delimiters)
{
    return (c == '\t' || c == '\n' || c == '\r' || delimiters.find(c) != std::string_view::npos) ? 1 : 0;
}

int WordCount(std::string_view text, std::string_view delimiters)
{
    int count = 0;
    bool in_word = false;
    for (char c : text) {
        const bool delimiter = IsDelimiter(c, delimiters);
        if (!delimiter && !in_word)
            ++count;
        in_word = !delimiter;
    }
    return count;
}

std::size_t FindDelimiterRun(int n, std::string_view text, std::string_view delimiters)
{
    if (n < 1)
        return 0;
    int run = 0;
    bool in_run = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool delimiter = IsDelimiter(text[i], delimiters);
        if (delimiter && !in_run && ++run == n)
            return i;
        in_run = delimiter;
    }
    return text.size();
}

const char* GetWord(int n, std::string_view text, std::string_view delimiters, char* buffer, std::size_t buffer_size)
{
    std::size_t start = 0;
    std::size_t length = 0;
    const bool found = FindWord(n, text, delimiters, start, length);
    if (buffer != nullptr && buffer_size > 0) {
        if (!found)
            length = 0;
        if (length > buffer_size - 1)
            length = buffer_size - 1;
        if (length > 0)
            std::memcpy(buffer, text.data() + start, length);
        buffer[length] = '\0';
    }
    return found ? text.data() + start : nullptr;
}

std::string GetWord(int n, std::string_view text, std::string_view delimiters)
{
    std::size_t start = 0;
    std::size_t length = 0;
    if (!FindWord(n, text, delimiters, start, length))
        return {};
    return std::string(text.substr(start, length));
}

}  // namespace core
