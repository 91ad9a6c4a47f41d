#include "basetool/tool_command_line.h"

#include "basetool/tool_routines.h"
#include "platform/win/code_page.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

std::string Upper(std::string_view text)
{
    return platform::win::UpperAnsi(text);
}

std::string_view Unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

ToolFileKind KindOf(std::string_view path)
{
    const std::string_view leaf = platform::win::PathLeaf(path);
    const std::size_t dot = leaf.rfind('.');
    if (dot == std::string_view::npos)
        return ToolFileKind::None;
    const std::string extension = Upper(leaf.substr(dot));
    if (extension == ".WWD")
        return ToolFileKind::AreaList;
    if (extension == ".ZVMF" || extension == ".ZVM")
        return ToolFileKind::Archive;
    if (extension == ".HDR" || extension == ".MES")
        return ToolFileKind::Area;
    return ToolFileKind::None;
}

}  // namespace

ToolCommandLine ParseToolCommandLine(const std::vector<std::string>& arguments)
{
    ToolCommandLine c;
    c.any = !arguments.empty();
    for (std::size_t i = 0; i < arguments.size() && i < 2; ++i)
        if (Upper(arguments[i]) == "-REGISTRY")
            c.registry = true;
    if (!c.any)
        return c;
    const std::string first = Upper(arguments[0]);
    if (first == "-ZVMF") {
        c.zvmf = true;
        return c;
    }
    if (first == "-ARCHIVE" && arguments.size() >= 2) {
        c.archive = true;
        // An empty folder names no base (never the current folder).
        if (const std::string_view folder = Unquoted(arguments[1]); !folder.empty())
            c.archive_folder = ExpandFileName(folder);
        return c;
    }
    const std::string_view name = Unquoted(arguments[0]);
    c.kind = KindOf(name);
    if (c.kind != ToolFileKind::None)
        c.file = ExpandFileName(name);
    return c;
}

}  // namespace basetool
