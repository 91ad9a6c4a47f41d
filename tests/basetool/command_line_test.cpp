#include "basetool/tool_command_line.h"

#include <gtest/gtest.h>

#include "basetool/tool_routines.h"

namespace {

using basetool::ParseToolCommandLine;
using basetool::ToolFileKind;

TEST(ToolCommandLine, Forms)
{
    const std::string here = basetool::ExpandFileName(".");
    struct Case
    {
        std::vector<std::string> args;
        bool registry, zvmf, archive;
        std::string folder;
        ToolFileKind kind;
        std::string file;
    };
    const Case cases[] = {
        {{}, false, false, false, "", ToolFileKind::None, ""},
        // A quoted name with blanks is taken without its quotes.
        {{"\"/base/My Areas.wwd\""}, false, false, false, "", ToolFileKind::AreaList, "/base/My Areas.wwd"},
        // Extensions in any case; relative names from the current folder.
        {{"00000005.hdr"}, false, false, false, "", ToolFileKind::Area, here + "/00000005.hdr"},
        {{"/b/00000005.Mes"}, false, false, false, "", ToolFileKind::Area, "/b/00000005.Mes"},
        {{"/a/x.zvm"}, false, false, false, "", ToolFileKind::Archive, "/a/x.zvm"},
        {{"/a/x.ZVMF"}, false, false, false, "", ToolFileKind::Archive, "/a/x.ZVMF"},
        {{"/a/notes.txt"}, false, false, false, "", ToolFileKind::None, ""},
        {{"/a/areas.wwd", "-registry"}, true, false, false, "", ToolFileKind::AreaList, "/a/areas.wwd"},
        {{"-REGISTRY"}, true, false, false, "", ToolFileKind::None, ""},
        {{"/a/areas.wwd", "x", "-REGISTRY"}, false, false, false, "", ToolFileKind::AreaList, "/a/areas.wwd"},
        {{"-zvmf", "/a/x.zvmf"}, false, true, false, "", ToolFileKind::None, ""},
        {{"-Archive", "/base/msgbase/"}, false, false, true, "/base/msgbase", ToolFileKind::None, ""},
        {{"-ARCHIVE", "\"/My Base\"", "-REGISTRY"}, false, false, true, "/My Base", ToolFileKind::None, ""},
        {{"-ARCHIVE", ""}, false, false, true, "", ToolFileKind::None, ""},  // names no folder, not this one
        {{"-ARCHIVE"}, false, false, false, "", ToolFileKind::None, ""},     // no folder: a plain argument
        {{"/a/../b/./areas.WWD"}, false, false, false, "", ToolFileKind::AreaList, "/b/areas.WWD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        const auto got = ParseToolCommandLine(c.args);
        EXPECT_EQ(got.any, !c.args.empty());
        EXPECT_EQ(got.registry, c.registry);
        EXPECT_EQ(got.zvmf, c.zvmf);
        EXPECT_EQ(got.archive, c.archive);
        EXPECT_EQ(got.archive_folder, c.folder);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.file, c.file);
    }
}

}  // namespace
