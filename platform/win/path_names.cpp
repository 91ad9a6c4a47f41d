#include "platform/win/path_names.h"

#include <sys/stat.h>

#include <cstdint>
#include <vector>

#include "platform/win/code_page.h"
#include "platform/win/folder_index.h"

namespace platform::win {

namespace {

bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool EntryExists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

void AppendComponent(std::string& path, std::string_view component)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += component;
}

}  // namespace

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && !IsPathSeparator(out.back()))
        out += '/';
    out += name;
    return out;
}

std::string_view PathLeaf(std::string_view path)
{
    const auto pos = path.find_last_of("\\/");
    return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

std::string_view PathFolder(std::string_view path)
{
    const auto pos = path.find_last_of("\\/");
    return pos == std::string_view::npos ? std::string_view() : path.substr(0, pos);
}

std::string ToSystemText(std::string_view ansi)
{
    if (IsAscii(ansi))
        return std::string(ansi);
    return ToUtf8(ansi, CurrentCodePages().ansi);
}

std::string FromSystemName(std::string_view system_name)
{
    if (IsAscii(system_name))
        return std::string(system_name);
    return FromUtf8(system_name, CurrentCodePages().ansi);
}

namespace {

// base (a system name taken as it is; empty for none) followed by the components of path, resolved.
// seen_missing is set when the resolution saw that no entry is at the path: its folder is there and holds the name in
// no case.
std::string Resolve(std::string_view base, std::string_view path, bool* seen_missing = nullptr)
{
    std::string direct(base);
    if (!direct.empty() && direct.back() != '/' && !path.empty() && !IsPathSeparator(path.front()))
        direct += '/';
    const std::size_t base_end = direct.size();
    direct += ToSystemText(path);
    for (std::size_t i = base_end; i < direct.size(); ++i) {
        if (direct[i] == '\\')
            direct[i] = '/';
    }
    if (path.empty() || EntryExists(direct))
        return direct;
    // Mostly only the last name is spelt otherwise: a folder that exists as written is not walked.
    const auto slash = direct.find_last_of('/');
    const std::string_view leaf = PathLeaf(path);
    if (slash != std::string::npos && slash > 0 && !leaf.empty() && leaf != "." && leaf != "..") {
        const std::string folder = direct.substr(0, slash);
        std::string found;
        switch (FindFoldedEntry(folder, leaf, found)) {
        case FoldedLookup::Found: return folder.back() == '/' ? folder + found : folder + '/' + found;
        case FoldedLookup::NoMatch:
            if (seen_missing)
                *seen_missing = true;
            return direct;
        case FoldedLookup::NoFolder: break;
        }
    }

    // Walk the components: each one that exists as written is taken as it is, the first one that does not is
    // looked up in its folder without regard to case, and from the first one found in no case on the rest
    // stays as given.
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsPathSeparator(path[end]))
            ++end;
        if (end > start)
            components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    std::string out = base.empty() && IsPathSeparator(path.front()) ? std::string(1, '/') : std::string(base);
    bool missing = false;
    for (const auto component : components) {
        const std::string system_component = ToSystemText(component);
        std::string candidate = out;
        AppendComponent(candidate, system_component);
        if (missing || component == "." || component == ".." || EntryExists(candidate)) {
            out = std::move(candidate);
            continue;
        }
        if (std::string found; FindFoldedEntry(out, component, found) == FoldedLookup::Found) {
            AppendComponent(out, found);
        } else {
            missing = true;
            out = std::move(candidate);
        }
    }
    if (IsPathSeparator(path.back()) && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

}  // namespace

std::string SystemPath(std::string_view path)
{
    return Resolve({}, path);
}

std::string SystemPath(std::string_view path, bool& missing)
{
    missing = false;
    return Resolve({}, path, &missing);
}

std::string SystemPathBelow(std::string_view system_folder, std::string_view relative)
{
    return Resolve(system_folder, relative);
}

bool IsSpelledFolderName(std::string_view ansi, CodePage page)
{
    for (char c : ansi) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x20 || c == '?' || c == '*')
            return false;
        // The tables give a byte the page leaves undefined as the control character of the same value.
        if (b >= 0x80 && b < 0xA0 && ByteToUnicode(b, page) == b)
            return false;
    }
    return true;
}

bool CanSpellSystemName(std::string_view system_name, CodePage page)
{
    const std::string ansi = FromUtf8(system_name, page);
    return ToUtf8(ansi, page) == system_name && IsSpelledFolderName(ansi, page);
}

bool MakeChildPath(std::string_view folder, std::string_view name, std::string& out)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        if (IsPathSeparator(c) || c == '\0')
            return false;
    }
    out = JoinPath(folder, name);
    return true;
}

}  // namespace platform::win
