#pragma once
// Menu items of the tool's windows from their Russian texts (the tool's texts are not translated).

#include <utility>
#include <vector>

#include "basetool/tool_text.h"
#include "platform/ui/menu.h"

namespace basetool {

inline platform::ui::MenuItem MenuCommand(int id, const char* text)
{
    return platform::ui::MenuItem{id, ToolText(text), 0, {}};
}

inline platform::ui::MenuItem MenuPopup(const char* text, std::vector<platform::ui::MenuItem> items)
{
    return platform::ui::MenuItem{0, ToolText(text), 0, std::move(items)};
}

}  // namespace basetool
