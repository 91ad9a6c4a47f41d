#pragma once
// The tool's command line. Switches are compared in upper case: "-REGISTRY" as the first or second argument
// writes the file types again; "-ZVMF" first shows the empty archive editor; "-ARCHIVE" first with a folder
// second backs that base up. Otherwise the first argument, in double quotes or not, is a file chosen by its
// extension (in upper case): ".WWD" an area list, ".ZVMF" or ".ZVM" an archive, ".HDR" or ".MES" an area.

#include <string>
#include <string_view>
#include <vector>

namespace basetool {

enum class ToolFileKind {
    None,      // no file argument, or one of another kind
    AreaList,  // ".WWD"
    Archive,   // ".ZVMF", ".ZVM"
    Area,      // ".HDR", ".MES"
};

struct ToolCommandLine
{
    bool any = false;       // at least one argument
    bool registry = false;  // "-REGISTRY" first or second
    bool zvmf = false;      // "-ZVMF" first
    bool archive = false;   // "-ARCHIVE" first and a second argument
    std::string archive_folder;
    ToolFileKind kind = ToolFileKind::None;
    std::string file;  // the first argument as a full path (without its quotes), when kind is not None
};

// Arguments in the ANSI page; relative names are taken from the current folder.
ToolCommandLine ParseToolCommandLine(const std::vector<std::string>& arguments);

}  // namespace basetool
