#include "platform/win/find_file.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/win/code_page.h"
#include "platform/win/folder_index.h"
#include "platform/win/path_names.h"

namespace platform::win {

namespace {

// Plain DOS matching of upper-cased texts: '*' any run, '?' one character or none before a '.' or the end.
// Everything but '*' matches in one way only, so the one place to go back to is the last '*' seen: it takes one
// more character and the rest of the mask is tried again from there. A later '*' can take whatever an earlier
// one would have, so earlier ones are never revisited, and a match costs at most name x mask steps.
bool MatchUpper(std::string_view name, std::string_view mask)
{
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t star_mask = kNone;  // the mask position behind the last '*'
    std::size_t star_name = 0;      // where the text that '*' takes ends so far
    for (;;) {
        if (m < mask.size()) {
            const char c = mask[m];
            if (c == '*') {
                star_mask = ++m;
                star_name = n;
                continue;
            }
            if (c == '?') {
                ++m;
                if (n < name.size() && name[n] != '.')
                    ++n;  // else it matches nothing here
                continue;
            }
            if (n < name.size() && name[n] == c) {
                ++n;
                ++m;
                continue;
            }
        } else if (n == name.size()) {
            return true;
        }
        if (star_mask == kNone || star_name >= name.size())
            return false;
        n = ++star_name;
        m = star_mask;
    }
}

// Splits a pattern at its last separator.
void SplitPattern(std::string_view pattern, std::string& folder, std::string& mask)
{
    const auto pos = pattern.find_last_of("\\/");
    if (pos == std::string_view::npos) {
        folder.clear();
        mask = std::string(pattern);
    } else {
        folder = std::string(pattern.substr(0, pos + 1));
        mask = std::string(pattern.substr(pos + 1));
    }
}

}  // namespace

bool HasWildcards(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

bool MatchesDosMask(std::string_view name, std::string_view mask)
{
    const auto ansi = CurrentCodePages().ansi;
    const std::string n = UpperCase(name, ansi);
    std::string m = UpperCase(mask, ansi);
    if (m == "*" || m == "*.*")
        return true;
    if (m.size() >= 2 && m.compare(m.size() - 2, 2, ".*") == 0) {
        // "NAME.*": NAME with any extension, or NAME alone.
        if (n.find('.') == std::string::npos && MatchUpper(n, std::string_view(m).substr(0, m.size() - 2)))
            return true;
        return MatchUpper(n, m);
    }
    if (!m.empty() && m.back() == '.') {
        m.pop_back();
        return n.find('.') == std::string::npos && MatchUpper(n, m);
    }
    return MatchUpper(n, m);
}

namespace {

// Whether a mask matches exactly the names that equal it without regard to case.
bool IsPlainName(std::string_view mask)
{
    return !mask.empty() && !HasWildcards(mask) && mask.back() != '.';
}

}  // namespace

bool FileFinder::Add(const std::string& system_folder, std::string_view system_name)
{
    std::string full = system_folder;
    if (full.back() != '/')
        full += '/';
    full += system_name;
    struct stat st;
    if (::stat(full.c_str(), &st) != 0)
        return false;  // vanished meanwhile, or a dangling link
    FoundFile f;
    f.name = FromSystemName(system_name);
    f.is_directory = S_ISDIR(st.st_mode);
    f.is_file = S_ISREG(st.st_mode);
    f.size = static_cast<std::uint64_t>(st.st_size);
    f.modified = st.st_mtim.tv_sec;
    f.device = static_cast<std::uint64_t>(st.st_dev);
    f.inode = static_cast<std::uint64_t>(st.st_ino);
    m_entries.push_back(std::move(f));
    return true;
}

bool FileFinder::First(std::string_view pattern)
{
    m_entries.clear();
    m_index = 0;
    std::string mask;
    SplitPattern(pattern, m_folder, mask);
    if (mask.empty())
        return false;
    const std::string system_folder = m_folder.empty() ? std::string(".") : SystemPath(m_folder);
    if (IsPlainName(mask)) {
        // A name without wildcards is looked up in the folder's index instead of reading the folder through.
        std::vector<std::string> names;
        if (FindFoldedEntries(system_folder, mask, names) == FoldedLookup::Found) {
            for (const std::string& name : names)
                (void)Add(system_folder, name);
        }
        return !m_entries.empty();
    }
    DIR* dir = opendir(system_folder.c_str());
    if (!dir)
        return false;
    while (const dirent* e = readdir(dir)) {
        const std::string_view system_name = e->d_name;
        if (system_name == "." || system_name == "..")
            continue;
        if (MatchesDosMask(FromSystemName(system_name), mask))
            (void)Add(system_folder, system_name);
    }
    closedir(dir);
    return !m_entries.empty();
}

bool FileFinder::Next()
{
    if (m_index + 1 >= m_entries.size())
        return false;
    ++m_index;
    return true;
}

std::vector<FoundFile> FindFiles(std::string_view pattern)
{
    FileFinder finder;
    std::vector<FoundFile> out;
    if (finder.First(pattern)) {
        do {
            out.push_back(finder.Current());
        } while (finder.Next());
    }
    return out;
}

bool AnyFileMatches(std::string_view pattern)
{
    FileFinder finder;
    return finder.First(pattern);
}

}  // namespace platform::win
