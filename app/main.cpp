// vesk: the point station.
#include <cstdio>
#include <string>
#include <vector>

#include "app/point_app.h"
#include "platform/ui/application.h"
#include "platform/win/file_system.h"

int main(int argc, char** argv)
{
    if (!platform::ui::InitializeUi(platform::ui::BackendKind::Qt, argc, argv)) {
        std::fprintf(stderr, "vesk: the window system cannot be reached (is DISPLAY or WAYLAND_DISPLAY set?)\n");
        return 1;
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    int code = 0;
    {
        app::CPointApp application(std::move(arguments), platform::win::ProgramSystemDirectory());
        (void)application.InitInstance();
        code = application.ExitInstance();
    }
    platform::ui::ShutdownUi();
    return code;
}
