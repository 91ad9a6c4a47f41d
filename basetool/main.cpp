// vesktool: the message-base tool.
#include <cstdio>
#include <string>
#include <vector>

#include "basetool/stand_ins.h"
#include "basetool/tool_code_pages.h"
#include "basetool/tool_paths.h"
#include "basetool/tool_program.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_backend.h"
#include "platform/win/path_names.h"

int main(int argc, char** argv)
{
    if (!platform::ui::InitializeQtUi(argc, argv)) {
        std::fprintf(stderr, "vesktool: the window system cannot be reached (is DISPLAY or WAYLAND_DISPLAY set?)\n");
        return 1;
    }
    // Texts, names and paths are spelt in the station's code pages from here on.
    (void)basetool::SettleToolCodePages(basetool::StationProfileSystemPath());
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(platform::win::FromSystemName(argv[i]));
    int code = 0;
    {
        basetool::ToolProgram program(std::move(arguments), basetool::ToolPathsFromEnvironment(),
                                      basetool::StandInWindows());
        code = program.Run();
    }
    platform::ui::ShutdownUi();
    return code;
}
