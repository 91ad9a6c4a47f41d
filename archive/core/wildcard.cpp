#include "archive/core/wildcard.h"

#include "archive/core/path_names.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

// Masks come from the calling program ("*", "*.PKT"), never from an archive; a depth bound keeps a
// pathological mask from running away all the same.
constexpr int kMaxStarDepth = 64;

bool SameChar(char a, char b)
{
    const auto cp = platform::win::CurrentCodePages().ansi;
    return platform::win::UpperByte(static_cast<std::uint8_t>(a), cp) ==
           platform::win::UpperByte(static_cast<std::uint8_t>(b), cp);
}

bool Walk(std::string_view a, std::string_view b, int depth)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == '*' || b[j] == '*') {
            // The star side may swallow any run of the other side.
            const bool star_in_a = a[i] == '*';
            std::string_view star_side = star_in_a ? a.substr(i + 1) : b.substr(j + 1);
            std::string_view other = star_in_a ? b.substr(j) : a.substr(i);
            if (star_side.empty())
                return true;
            if (depth >= kMaxStarDepth)
                return false;
            for (std::size_t k = 0; k <= other.size(); ++k) {
                if (star_in_a ? Walk(star_side, other.substr(k), depth + 1)
                              : Walk(other.substr(k), star_side, depth + 1))
                    return true;
            }
            return false;
        }
        if (a[i] != '?' && b[j] != '?' && !SameChar(a[i], b[j]))
            return false;
        ++i;
        ++j;
    }
    while (i < a.size() && a[i] == '*')
        ++i;
    while (j < b.size() && b[j] == '*')
        ++j;
    return i == a.size() && j == b.size();
}

std::string_view DropOneTrailingDot(std::string_view s)
{
    if (!s.empty() && s.back() == '.')
        s.remove_suffix(1);
    return s;
}

std::string_view ExtensionOf(std::string_view file)
{
    const auto dot = file.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : file.substr(dot);
}

}  // namespace

bool MatchWildcard(std::string_view name, std::string_view mask)
{
    name = DropOneTrailingDot(name);
    mask = DropOneTrailingDot(mask);
    if (name.empty() && mask.empty())
        return true;
    if (name.empty())
        return mask.front() == '*';
    if (mask.empty())
        return name.front() == '*';
    return Walk(name, mask, 0);
}

bool MatchFileMask(std::string_view name, std::string_view mask)
{
    std::string_view name_file = name;
    std::string_view mask_file = mask;
    if (!mask.empty() && mask.find('\\') != std::string_view::npos) {
        const auto ms = mask.rfind('\\');
        const auto ns = name.rfind('\\');
        const std::string_view mask_dir = mask.substr(0, ms);
        const std::string_view name_dir = ns == std::string_view::npos ? std::string_view{} : name.substr(0, ns);
        if (!MatchWildcard(name_dir, mask_dir))
            return false;
        mask_file = mask.substr(ms + 1);
        name_file = ns == std::string_view::npos ? name : name.substr(ns + 1);
    } else {
        const auto ns = name.rfind('\\');
        if (ns != std::string_view::npos)
            name_file = name.substr(ns + 1);
    }
    return MatchWildcard(name_file, mask_file) && MatchWildcard(ExtensionOf(name_file), ExtensionOf(mask_file));
}

}  // namespace archive
