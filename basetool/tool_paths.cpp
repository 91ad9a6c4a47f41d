#include "basetool/tool_paths.h"

#include <cstdlib>

#include "platform/win/path_names.h"
#include "platform/win/program_folders.h"

namespace basetool {
namespace {

std::string BaseFolder(const char* variable, const std::string& home, const char* fallback)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    return home + fallback;
}

}  // namespace

ToolPaths ToolPathsFromEnvironment()
{
    namespace pw = platform::win;
    const std::string home = pw::HomeSystemDirectory();
    ToolPaths paths;
    paths.home = pw::FromSystemName(home);
    paths.config_folder = pw::FromSystemName(BaseFolder("XDG_CONFIG_HOME", home, "/.config") + "/vesktool");
    paths.data_home = pw::FromSystemName(BaseFolder("XDG_DATA_HOME", home, "/.local/share"));
    paths.temp_folder = pw::FromSystemName(BaseFolder("XDG_CACHE_HOME", home, "/.cache") + "/vesktool");
    paths.help_folder = pw::FromSystemName(pw::ProgramDataSystemDirectory() + "/vesktool");
    return paths;
}

std::string StationProfileSystemPath()
{
    return platform::win::HomeSystemDirectory() + "/vesk/vesk.ini";
}

}  // namespace basetool
