#include "mailproc/tosser/reply_prefix.h"

#include <cstdio>

namespace mailproc {

namespace {

constexpr std::size_t kMaxSubject = 71;

bool IsRe(std::string_view s, std::size_t p)
{
    return p + 1 < s.size() && (s[p] == 'R' || s[p] == 'r') && (s[p + 1] == 'E' || s[p + 1] == 'e');
}

void SkipBlanks(std::string_view s, std::size_t& p)
{
    while (p < s.size() && s[p] == ' ')
        ++p;
}

// Digits at p followed by the closing text; the number, or -1 when the form does not fit.
long long NumberThen(std::string_view s, std::size_t& p, std::string_view close)
{
    std::size_t q = p;
    long long n = 0;
    bool any = false;
    while (q < s.size() && s[q] >= '0' && s[q] <= '9') {
        n = n < 100000 ? n * 10 + (s[q] - '0') : n;
        ++q;
        any = true;
    }
    if (!any || s.substr(q, close.size()) != close)
        return -1;
    p = q + close.size();
    return n;
}

}  // namespace

int StripReplyPrefixes(std::string_view s, std::string& rest)
{
    long long count = 0;
    std::size_t p = 0;
    for (;;) {
        SkipBlanks(s, p);
        if (!IsRe(s, p) || p + 2 >= s.size())
            break;
        std::size_t q = p + 2;
        const char c = s[q];
        if (c == ':' || c == ' ') {
            count += 1;
            p = q + 1;
            continue;
        }
        long long n = -1;
        ++q;
        if (c == '[')
            n = NumberThen(s, q, "]:");
        else if (c == '^')
            n = NumberThen(s, q, ":");
        if (n < 0)
            break;
        count += n;
        p = q;
    }
    SkipBlanks(s, p);
    rest = std::string(s.substr(p));
    return count > 1000000 ? 1000000 : static_cast<int>(count);
}

std::string FoldReplySubject(std::string_view subject)
{
    std::string rest;
    const int count = StripReplyPrefixes(subject, rest);
    if (count <= 0)
        return std::string(subject);
    std::string folded = count == 1 ? "Re: " + rest : "Re[" + std::to_string(count) + "]: " + rest;
    if (folded.size() > kMaxSubject)
        folded.resize(kMaxSubject);
    return folded;
}

}  // namespace mailproc
