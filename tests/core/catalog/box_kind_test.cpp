// Box kinds by key prefix: style value and caption in the three languages.
#include "core/catalog/box_kind.h"

#include <gtest/gtest.h>

#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"

TEST(BoxKind, StylesAndCaptionsByPrefix)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    auto ansi = [](const char* utf8) { return core::AnsiText(utf8); };
    struct Case
    {
        const char* key;
        unsigned style;
        std::string en, de, ru;
    };
    const Case cases[] = {
        {"E_MEM_OUT", 0x10, "Vesk: Error", "Vesk: Fehler", ansi("Vesk: Ошибка")},
        {"FA_LINE", 0x22, "Vesk: Error", "Vesk: Fehler", ansi("Vesk: Ошибка")},
        {"FR_LINE", 0x122, "Vesk: Error", "Vesk: Fehler", ansi("Vesk: Ошибка")},
        {"FI_LINE", 0x222, "Vesk: Error", "Vesk: Fehler", ansi("Vesk: Ошибка")},
        {"W_NOFSFIM", 0x30, "Vesk: Warning", "Vesk: Warnung", ansi("Vesk: Предупреждение")},
        {"DY_GENRESP", 0x24, "Vesk: Question", "Vesk: Frage", ansi("Vesk: Вопрос")},
        {"DN_DELAUTO", 0x124, "Vesk: Question", "Vesk: Frage", ansi("Vesk: Вопрос")},
        {"M_PSAE", 0, "Vesk: Message", "Vesk: Nachricht", ansi("Vesk: Информация")},
        {"REALLY_DELETE", 0, "Vesk: Message", "Vesk: Nachricht", ansi("Vesk: Информация")},
        {"E", 0, "Vesk: Message", "Vesk: Nachricht", ansi("Vesk: Информация")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(core::BoxStyleOfKey(c.key), c.style);
        EXPECT_EQ(core::BoxCaptionOfKey(c.key, core::kLangEnglish, "Vesk"), c.en);
        EXPECT_EQ(core::BoxCaptionOfKey(c.key, core::kLangGerman, "Vesk"), c.de);
        EXPECT_EQ(core::BoxCaptionOfKey(c.key, core::kLangRussian, "Vesk"), c.ru);
    }
    platform::win::SetCodePages(platform::win::DefaultCodePages());
}
