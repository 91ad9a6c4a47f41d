#include "basetool/ziplib/qb_paths.h"

#include <algorithm>

namespace basetool::ziplib {

std::string QbAddBackslash(const std::string& path)
{
    if (path.empty() || path.back() == ':' || path.back() == '\\')
        return path;
    return path + '\\';
}

std::size_t QbFindNthSlash(const std::string& path, int n)
{
    int seen = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\' && ++seen == n)
            return i + 1;
    }
    return path.size();
}

int QbGetPathType(const std::string& path)
{
    if (path.find("\\\\") != std::string::npos || path.find(':') != std::string::npos)
        return 2;
    if (path.find_first_of("\\/") != std::string::npos)
        return 1;
    return 0;
}

std::string QbUnixToDos(const std::string& path)
{
    std::string out = path;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

ParsedFileName QbParseFileName(const std::string& path)
{
    const std::string p = QbUnixToDos(path);
    ParsedFileName out;
    const std::size_t last = p.find_last_of("\\:");
    const std::string head = last == std::string::npos ? std::string() : p.substr(0, last + 1);
    out.file = last == std::string::npos ? p : p.substr(last + 1);
    if (head.compare(0, 2, "\\\\") == 0) {
        // A network path: the server and share names make the drive.
        const bool has_fourth = std::count(head.begin(), head.end(), '\\') >= 4;
        out.drive = has_fourth ? head.substr(0, QbFindNthSlash(head, 4) - 1) : head;
        out.directory = head.substr(out.drive.size());
        return out;
    }
    const std::size_t colon = head.find(':');
    std::string rest = head;
    if (colon != std::string::npos) {
        out.drive = head.substr(0, colon + 1);
        rest = head.substr(colon + 1);
    }
    if (!rest.empty() && rest.front() == '\\')
        rest.erase(0, 1);
    out.directory = rest;
    return out;
}

std::vector<std::string> QbParsePath(const std::string& directory)
{
    std::vector<std::string> levels;
    std::string level;
    for (char c : directory) {
        if (c == '\\') {
            levels.push_back(level);
            level.clear();
        } else {
            level += c;
        }
    }
    if (!level.empty())
        levels.push_back(level);
    return levels;
}

std::string QbStripDots(const std::string& path)
{
    std::string out = path;
    while (out.compare(0, 3, "..\\") == 0)
        out.erase(0, 3);
    return out;
}

std::string QbStripDrive(const std::string& path)
{
    const ParsedFileName p = QbParseFileName(path);
    return p.directory + p.file;
}

}  // namespace basetool::ziplib
