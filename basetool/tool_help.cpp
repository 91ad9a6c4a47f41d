#include "basetool/tool_help.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/win/help.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

namespace pw = platform::win;

std::atomic<bool> g_no_page_told{false};

}  // namespace

bool ShowToolHelp(const ToolPaths& paths, int topic)
{
    const std::string page = pw::FindHelpPage(topic, {paths.help_folder});
    if (page.empty()) {
        if (!g_no_page_told.exchange(true))
            std::fprintf(stderr, "vesktool: no help page is installed (help/%d.html in %s)\n", topic,
                         pw::SystemPath(paths.help_folder).c_str());
        return false;
    }
    // The page's name is digits and ".html": the same in every code page.
    return pw::OpenDesktopDocument(pw::PathFolder(page), pw::PathLeaf(page));
}

}  // namespace basetool
