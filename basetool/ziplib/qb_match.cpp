#include "basetool/ziplib/qb_match.h"

#include "platform/win/code_page.h"

namespace basetool::ziplib {

namespace {

bool MatchFrom(const std::string& text, std::size_t t, const std::string& mask, std::size_t m)
{
    for (;;) {
        if (m == mask.size())
            return t == text.size();
        const char c = mask[m];
        if (c == '*') {
            if (m + 1 == mask.size())
                return true;
            // The rest of the mask at every position from here up to one past the end.
            for (std::size_t from = t; from <= text.size(); ++from) {
                if (MatchFrom(text, from, mask, m + 1))
                    return true;
            }
            return false;
        }
        if (t == text.size())
            return false;
        if (c != '?' && c != text[t])
            return false;
        ++t;
        ++m;
    }
}

void Split(const std::string& path, std::string& dir, std::string& file)
{
    const std::size_t at = path.find_last_of('\\');
    if (at == std::string::npos) {
        dir.clear();
        file = path;
    } else {
        dir = path.substr(0, at + 1);
        file = path.substr(at + 1);
    }
}

}  // namespace

bool QbPatternMatch(const std::string& text, const std::string& mask)
{
    if (text.empty())
        return mask.empty();
    if (mask == "*.*" || mask == "*")
        return true;
    return MatchFrom(text, 0, mask, 0);
}

bool QbFileMatch(const std::string& name, const std::string& file_mask)
{
    std::string name_dir;
    std::string name_file;
    std::string mask_dir;
    std::string mask_file;
    Split(platform::win::UpperAnsi(name), name_dir, name_file);
    Split(platform::win::UpperAnsi(file_mask), mask_dir, mask_file);
    if (!mask_dir.empty() && !QbPatternMatch(name_dir, mask_dir))
        return false;
    return QbPatternMatch(name_file, mask_file);
}

}  // namespace basetool::ziplib
