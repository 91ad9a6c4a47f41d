#include "mailproc/scripts/script_words.h"

#include <cstdlib>

namespace mailproc {

namespace {

constexpr std::size_t kMaxQueuePositions = 10;

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The position behind word n (from 0), or npos when the line has fewer words.
std::size_t EndOfWord(std::string_view line, std::size_t n)
{
    std::size_t at = 0;
    for (std::size_t word = 0;; ++word) {
        while (at < line.size() && Blank(line[at]))
            ++at;
        if (at == line.size())
            return std::string_view::npos;
        while (at < line.size() && !Blank(line[at]))
            ++at;
        if (word == n)
            return at;
    }
}

bool Number(std::string_view text, int& out)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    out = std::atoi(std::string(text).c_str());
    return true;
}

}  // namespace

std::vector<std::string> ScriptWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && Blank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !Blank(line[at]))
            ++at;
        if (at > start)
            words.emplace_back(line.substr(start, at - start));
    }
    return words;
}

std::string TextAfterWord(std::string_view line, std::size_t n)
{
    const std::size_t end = EndOfWord(line, n);
    return end == std::string_view::npos ? std::string() : std::string(line.substr(end));
}

std::string TextAfterCommand(std::string_view line)
{
    std::string rest = TextAfterWord(line, 0);
    std::size_t at = 0;
    while (at < rest.size() && Blank(rest[at]))
        ++at;
    rest.erase(0, at);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n'))
        rest.pop_back();
    return rest;
}

bool ParseScriptClock(std::string_view text, int& hour, int& minute, int& second)
{
    hour = minute = second = -1;
    int* parts[] = {&hour, &minute, &second};
    std::size_t at = 0;
    for (int part = 0; part < 3 && at <= text.size(); ++part) {
        const std::size_t colon = text.find(':', at);
        const std::string_view field = text.substr(at, colon == std::string_view::npos ? colon : colon - at);
        if (!Number(field, *parts[part]))
            return part > 0;  // "6:" keeps the hour; a text that does not begin with one is none
        if (colon == std::string_view::npos)
            break;
        at = colon + 1;
    }
    return true;
}

bool ParseQueuePositions(std::string_view text, std::vector<int>& positions)
{
    positions.clear();
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = text.find(',', at);
        int n = 0;
        if (!Number(text.substr(at, comma == std::string_view::npos ? comma : comma - at), n) || n < 1)
            return false;
        positions.push_back(n - 1);
        if (positions.size() > kMaxQueuePositions)
            return false;
        if (comma == std::string_view::npos)
            break;
        at = comma + 1;
    }
    return true;
}

}  // namespace mailproc
