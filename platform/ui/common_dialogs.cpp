#include "platform/ui/common_dialogs.h"

#include "platform/ui/backend.h"
#include "platform/ui/scripts.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui {

std::vector<std::pair<std::string, std::string>> ParseFileFilter(std::string_view filter)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.emplace_back(filter.substr(start, end - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break;  // "||" ends the list
        out.emplace_back(parts[i], parts[i + 1]);
    }
    return out;
}

std::optional<std::string> RunFileDialog(const FileDialogRequest& request, Dialog* owner)
{
    return RunOnUiThread([&] {
        std::optional<std::string> answer;
        if (scripts::TakeFileAnswer(answer))
            return answer;
        return CurrentBackend().FileDialog(request, owner);
    });
}

std::optional<std::string> ChooseFolderDialog(std::string_view title, Dialog* owner, std::string_view start)
{
    return RunOnUiThread([&] {
        std::optional<std::string> answer;
        if (scripts::TakeFolderAnswer(answer))
            return answer;
        return CurrentBackend().FolderDialog(title, start, owner);
    });
}

bool ChooseFontDialog(FontSpec& font, Dialog* owner)
{
    return RunOnUiThread([&] {
        std::optional<FontSpec> answer;
        if (scripts::TakeFontAnswer(answer)) {
            if (answer)
                font = *answer;
            return answer.has_value();
        }
        return CurrentBackend().FontDialog(font, owner);
    });
}

bool ChooseColorDialog(Color& color, Dialog* owner)
{
    return RunOnUiThread([&] {
        std::optional<Color> answer;
        if (scripts::TakeColorAnswer(answer)) {
            if (answer)
                color = *answer;
            return answer.has_value();
        }
        return CurrentBackend().ColorDialog(color, owner);
    });
}

}  // namespace platform::ui
