#include "basetool/tool_text.h"

#include "platform/win/code_page.h"

namespace basetool {

std::string ToolText(std::string_view utf8)
{
    return platform::win::FromUtf8(utf8, platform::win::CurrentCodePages().ansi);
}

}  // namespace basetool
