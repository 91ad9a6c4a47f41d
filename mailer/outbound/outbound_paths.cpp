#include "mailer/outbound/outbound_paths.h"

#include <algorithm>

#include "core/address/address_text.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace pw = platform::win;

namespace {

std::vector<std::string> Components(std::string_view path)
{
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (const char c : path) {
        if (pw::IsPathSeparator(c))
            flush();
        else
            part += c;
    }
    flush();
    return parts;
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const auto& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

bool IsAbsolute(std::string_view path)
{
    return !path.empty() && pw::IsPathSeparator(path.front());
}

}  // namespace

std::string OutboundDirectory(const FtnAddress& a)
{
    return core::MakePath(core::OutboundPath(), core::FormatAddressDir(a.zone, a.net, a.node, a.point));
}

std::vector<std::string> AddressFolders(const FtnAddress& a)
{
    std::vector<std::string> folders;
    const std::string root = core::OutboundPath();
    const std::string own = core::FormatAddressDir(a.zone, a.net, a.node, a.point);
    if (pw::IsDirectory(core::MakePath(root, own)))
        folders.push_back(core::MakePath(root, own));
    if (a.point != 0)
        return folders;
    std::vector<std::string> points;
    const std::string prefix = own + "_";
    for (const auto& found : pw::FindFiles(core::MakePath(root, prefix + "*"))) {
        if (!found.is_directory)
            continue;
        // Only a number after the node's own name: "2_5020_1_7", never "2_5020_1_x".
        const std::string_view rest = std::string_view(found.name).substr(prefix.size());
        if (!rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            points.push_back(found.name);
    }
    std::sort(points.begin(), points.end());
    for (const auto& p : points)
        folders.push_back(core::MakePath(root, p));
    return folders;
}

std::string NormalPath(std::string_view path)
{
    std::string absolute = IsAbsolute(path) ? std::string(path) : pw::JoinPath(pw::GetCurrentDirectory(), path);
    return pw::FromSystemName(pw::SystemPath(Joined(Components(absolute))));
}

bool IsInsideFolder(std::string_view path, std::string_view folder)
{
    const std::vector<std::string> p = Components(NormalPath(path));
    const std::vector<std::string> f = Components(NormalPath(folder));
    if (f.size() > p.size())
        return false;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (!pw::EqualsNoCaseAnsi(p[i], f[i]))
            return false;
    return true;
}

bool SameFolder(std::string_view a, std::string_view b)
{
    return IsInsideFolder(a, b) && IsInsideFolder(b, a);
}

}  // namespace mailer
