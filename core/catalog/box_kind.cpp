#include "core/catalog/box_kind.h"

#include "core/lang/ui_language.h"
#include "platform/ui/box_style.h"

namespace core {

namespace {

namespace ui = platform::ui;

enum class Caption { Error, Warning, Question, Message };

Caption CaptionOf(std::string_view key)
{
    auto starts = [&](std::string_view prefix) { return key.substr(0, prefix.size()) == prefix; };
    if (starts("E_") || starts("FA_") || starts("FR_") || starts("FI_"))
        return Caption::Error;
    if (starts("W_"))
        return Caption::Warning;
    if (starts("DY_") || starts("DN_"))
        return Caption::Question;
    return Caption::Message;
}

std::string CaptionText(Caption caption, int language, std::string_view product)
{
    static constexpr const char* kTexts[4][3] = {
        {"%s: Error", "%s: Fehler", "%s: Ошибка"},
        {"%s: Warning", "%s: Warnung", "%s: Предупреждение"},
        {"%s: Question", "%s: Frage", "%s: Вопрос"},
        {"%s: Message", "%s: Nachricht", "%s: Информация"},
    };
    const int column = language == kLangGerman ? 1 : language == kLangRussian ? 2 : 0;
    std::string text = AnsiText(kTexts[static_cast<int>(caption)][column]);
    const std::size_t at = text.find("%s");
    return text.replace(at, 2, product);
}

}  // namespace

unsigned BoxStyleOfKey(std::string_view key)
{
    auto starts = [&](std::string_view prefix) { return key.substr(0, prefix.size()) == prefix; };
    if (starts("E_"))
        return ui::kMbOk | ui::kMbIconStop;  // 0x10
    if (starts("FA_"))
        return ui::kMbAbortRetryIgnore | ui::kMbIconQuestion;  // 0x22
    if (starts("FR_"))
        return ui::kMbAbortRetryIgnore | ui::kMbIconQuestion | ui::kMbDefButton2;  // 0x122
    if (starts("FI_"))
        return ui::kMbAbortRetryIgnore | ui::kMbIconQuestion | ui::kMbDefButton3;  // 0x222
    if (starts("W_"))
        return ui::kMbOk | ui::kMbIconExclamation;  // 0x30
    if (starts("DY_"))
        return ui::kMbYesNo | ui::kMbIconQuestion;  // 0x24
    if (starts("DN_"))
        return ui::kMbYesNo | ui::kMbIconQuestion | ui::kMbDefButton2;  // 0x124
    return ui::kMbOk;                                                   // 0
}

std::string BoxCaptionOfKey(std::string_view key, int ui_language, std::string_view product)
{
    return CaptionText(CaptionOf(key), ui_language, product);
}

std::string ErrorCaption(int ui_language, std::string_view product)
{
    return CaptionText(Caption::Error, ui_language, product);
}

}  // namespace core
