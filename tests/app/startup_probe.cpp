// A second station process for the start-up tests: runs vesk's start-up on the window layer without a screen
// and prints what a user would have seen, one line each: the boxes ("BOX: text") and whether the main window
// was reached ("MAIN WINDOW").
#include <cstdio>
#include <string>
#include <vector>

#include "app/point_app.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/program_folders.h"

int main(int argc, char** argv)
{
    if (!platform::ui::InitializeUi(platform::ui::BackendKind::Headless))
        return 2;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    app::CPointApp application(std::move(arguments), platform::win::ProgramDataSystemDirectory(),
                               [](const std::vector<std::string>&) {
                                   std::printf("MAIN WINDOW\n");
                                   return 1;
                               });
    (void)application.InitInstance();
    for (const auto& box : platform::ui::testing::BoxLog())
        std::printf("BOX: %s\n", platform::win::ToSystemText(box.text).c_str());
    for (const auto& failure : platform::ui::testing::Failures())
        std::printf("FAILURE: %s\n", failure.c_str());
    return application.ExitInstance();
}
