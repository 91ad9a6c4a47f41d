#include "core/dialogs/dialog_texts.h"

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "platform/ui/dialog.h"

namespace core {

void TranslateDialog(platform::ui::Dialog& window, std::string_view dialog_key, std::span<const int> control_ids)
{
    if (UiLanguage() == kLangEnglish)
        return;
    const std::vector<std::string> table = LanguageTable();
    std::size_t block = 0;
    for (; block < table.size(); ++block) {
        if (table[block].compare(0, dialog_key.size(), dialog_key) == 0)
            break;
    }
    if (block >= table.size())
        return;
    if (block + 1 < table.size())
        window.SetCaption(table[block + 1]);
    for (std::size_t j = 0; j < control_ids.size(); ++j) {
        const std::size_t at = block + 2 + j;
        if (at >= table.size())
            break;
        if (!window.HasControl(control_ids[j]))
            continue;
        std::string text;
        for (char c : table[at]) {
            if (c == '\\')
                text += "\r\n";
            else
                text += c;
        }
        window.SetText(control_ids[j], text);
    }
}

}  // namespace core
