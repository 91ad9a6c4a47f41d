// vesk: the point station.
#include <cstdio>
#include <string>
#include <vector>

#include "app/point_app.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_backend.h"
#include "platform/win/program_folders.h"

int main(int argc, char** argv)
{
    if (!platform::ui::InitializeQtUi(argc, argv)) {
        std::fprintf(stderr, "vesk: the window system cannot be reached (is DISPLAY or WAYLAND_DISPLAY set?)\n");
        return 1;
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    int code = 0;
    {
        app::CPointApp application(std::move(arguments), platform::win::ProgramDataSystemDirectory());
        (void)application.InitInstance();
        code = application.ExitInstance();
    }
    platform::ui::ShutdownUi();
    return code;
}
