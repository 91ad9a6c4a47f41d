#include "reader/toolbar/floating_layout.h"

#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"

namespace reader {

const std::vector<FloatingButton>& FloatingButtons()
{
    static const std::vector<FloatingButton> buttons = {
        {"AUTOSAVE", "СОХРАНИТЬ", 1560, 511},      {"FIND", "НАЙТИ", 1561, 515},
        {"CREATEMAIL", "СОЗДАТЬ", 1562, 522},      {"QUOTE", "ОТВЕТИТЬ", 1570, 525},
        {"QUOTEANOTHER", "ОТВЕТИТЬ_О", 1563, 526}, {"REQUEST", "ЗАПРОС", 1038, 516},
        {"UDEF1", "СКРИПТ1", 1564, 517},           {"UDEF2", "СКРИПТ2", 1565, 518},
        {"UDEF3", "СКРИПТ3", 1566, 519},           {"UDEF4", "СКРИПТ4", 1567, 520},
        {"UDEF5", "СКРИПТ5", 1569, 521},           {"EXIT", "ВЫХОД", 1568, 512},
        {"FILTER", "ФИЛЬТР", 1629, 513},           {"EMPTY", "ПУСТО", 0, 0},
    };
    return buttons;
}

std::optional<FloatingButton> FindFloatingButton(std::string_view name)
{
    for (const FloatingButton& b : FloatingButtons())
        if (platform::win::EqualsNoCaseAnsi(name, b.english) ||
            platform::win::EqualsNoCaseAnsi(name, core::AnsiText(b.russian)))
            return b;
    return std::nullopt;
}

std::string FloatingButtonName(const FloatingButton& button)
{
    return core::UiLanguage() == core::kLangRussian ? core::AnsiText(button.russian) : std::string(button.english);
}

int FloatingButtonsPerRow(int client_width)
{
    const int width = client_width < 0 ? 0 : client_width;
    const int n = width % kFloatingButtonWidth > 18 ? width / kFloatingButtonWidth : width / kFloatingButtonWidth - 1;
    return n < 1 ? 1 : n;
}

std::vector<FloatingPlace> LayoutFloatingButtons(const std::vector<std::string>& order, int client_width)
{
    std::vector<FloatingPlace> places;
    for (const FloatingButton& b : FloatingButtons())
        if (b.control_id != 0)
            places.push_back({b.control_id, {}});
    std::vector<std::string> names = order;
    if (names.empty()) {
        for (const FloatingButton& b : FloatingButtons())
            if (b.control_id != 0)
                names.emplace_back(b.english);
        names.insert(names.end(), {"EMPTY", "EMPTY"});
    }
    const int per_row = FloatingButtonsPerRow(client_width);
    int place = 0;
    for (const std::string& name : names) {
        const std::optional<FloatingButton> b = FindFloatingButton(name);
        if (!b)
            continue;  // an unknown name takes no place
        if (b->control_id != 0) {
            const int x = (place % per_row) * kFloatingButtonWidth;
            const int y = (place / per_row) * kFloatingButtonHeight;
            for (FloatingPlace& p : places)
                if (p.control_id == b->control_id)
                    p.rect = {x, y, x + kFloatingButtonWidth, y + kFloatingButtonHeight};
        }
        ++place;
    }
    return places;
}

}  // namespace reader
