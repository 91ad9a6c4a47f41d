#include "core/util/path_helpers.h"

#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace core {

namespace {

// Long extensions and their short forms; the first entry found in the name is applied, once.
struct ShortRule
{
    std::string_view long_form;
    std::string_view short_form;
};
constexpr ShortRule kShortRules[] = {
    {".tar.gz", ".tgz"},
    {".tar.bz2", ".tbz"},
    {".html", ".htm"},
    {".desc", ".dsc"},
};

constexpr std::size_t kMaxStem = 8;
constexpr std::size_t kMaxExtension = 3;

}  // namespace

std::string MakePath(std::string_view directory, std::string_view name)
{
    return platform::win::JoinPath(directory, name);
}

std::string MakePath(std::string_view directory)
{
    std::string out(directory);
    if (!out.empty() && !platform::win::IsPathSeparator(out.back()))
        out += '/';
    return out;
}

std::string GetDirPart(std::string_view path)
{
    const auto sep = path.find_last_of("\\/");
    if (sep != std::string_view::npos)
        return std::string(path.substr(0, sep));
    const auto colon = path.rfind(':');
    if (colon != std::string_view::npos)
        return std::string(path.substr(0, colon + 1));
    return {};
}

std::string GetFileNamePart(std::string_view path)
{
    const auto sep = path.find_last_of("\\/");
    if (sep != std::string_view::npos)
        return std::string(path.substr(sep + 1));
    const auto colon = path.rfind(':');
    if (colon != std::string_view::npos)
        return std::string(path.substr(colon + 1));
    return std::string(path);
}

std::string GetProgramDirectory()
{
    return GetDirPart(platform::win::ProgramPath());
}

std::string MakeShortFileName(std::string_view name)
{
    std::string s(name);
    for (const auto& rule : kShortRules) {
        const auto at = s.find(rule.long_form);
        if (at != std::string::npos) {
            s.replace(at, rule.long_form.size(), rule.short_form);
            break;
        }
    }
    const auto dot = s.rfind('.');
    std::string stem = dot == std::string::npos ? s : s.substr(0, dot);
    std::string extension;
    if (dot != std::string::npos) {
        extension = s.substr(dot + 1, kMaxExtension);
        for (auto& c : extension) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || c == ' ' || c == '*' || c == '?')
                c = '_';
        }
    }
    for (auto& c : stem) {
        if (static_cast<unsigned char>(c) < '!' || c == '.' || c == '*' || c == '?')
            c = '_';
    }
    if (stem.size() > kMaxStem)
        stem = stem.substr(0, 5) + "~" + stem.substr(stem.size() - 2);
    return dot == std::string::npos ? stem : stem + "." + extension;
}

}  // namespace core
