#include "core/ui_helpers/choose_folder.h"

#include "core/lang/ui_language.h"
#include "platform/ui/common_dialogs.h"

namespace core {

int ChooseFolder(std::string& out, platform::ui::Dialog* owner)
{
    const auto chosen = platform::ui::ChooseFolderDialog(LangText2("Select a folder", "Выберите папку"), owner, out);
    if (!chosen)
        return 0;
    out = *chosen;
    return 1;
}

}  // namespace core
