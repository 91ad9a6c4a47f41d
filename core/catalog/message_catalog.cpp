#include "core/catalog/message_catalog.h"

#include "core/catalog/box_kind.h"
#include "core/catalog/catalog_text.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_system.h"

namespace core {

namespace {

// The catalog is a small text file; anything larger is not one.
constexpr std::size_t kMaxCatalogBytes = 4u << 20;

void ShowCatalogError(const std::string& text)
{
    const std::string caption = ErrorCaption(UiLanguage(), GetVersionInfoString(1));
    (void)platform::ui::ShowMessageBox(text, caption, platform::ui::kMbOk | platform::ui::kMbTaskModal);
}

std::string Fill(std::string format, std::initializer_list<std::string_view> values)
{
    for (std::string_view value : values) {
        const std::size_t at = format.find("%s");
        if (at == std::string::npos)
            break;
        format.replace(at, 2, value);
    }
    return format;
}

}  // namespace

std::string CatalogFilePath()
{
    return MakePath(BasePath(), kCatalogFileName);
}

bool FindCatalogTextQuietly(std::string_view key, std::string_view section, std::string& text)
{
    std::string bytes;
    if (platform::win::ReadWholeFile(CatalogFilePath(), bytes, kMaxCatalogBytes) != platform::win::FileError::None)
        return false;
    const CatalogEntry entry = FindCatalogEntry(bytes, section, key);
    if (entry.status != CatalogStatus::Found)
        return false;
    text = entry.text;
    return true;
}

int LoadCatalogText(std::string& key, std::string& text, std::string_view section)
{
    std::string bytes;
    if (platform::win::ReadWholeFile(CatalogFilePath(), bytes, kMaxCatalogBytes) != platform::win::FileError::None) {
        ShowCatalogError(Fill(
            LangText3("Errorfile <%s> nicht gefunden", "Errorfile <%s> not found", "Не найден файл сообщений <%s>"),
            {kCatalogFileName}));
        return 0;
    }
    const CatalogEntry entry = FindCatalogEntry(bytes, section, key);
    switch (entry.status) {
    case CatalogStatus::Found:
        key = entry.key;
        text = entry.text;
        return 1;
    case CatalogStatus::BadLine:
        ShowCatalogError(
            Fill(LangText3("Error Line fehlerhaft fuer Identifier <%s>!", "Error Line wrong for Identifier <%s>!",
                           "Неправильный номер строки для кода <%s>!"),
                 {key}));
        return 0;
    case CatalogStatus::KeyNotFound: break;
    }
    if (UiLanguage() == kLangGerman || UiLanguage() == kLangRussian)
        ShowCatalogError(Fill(LangText3("'%s' Eintrag fuer Identifier <%s> nicht gefunden!", "",
                                        "В файле '%s' отсутствует сообщение для кода <%s>!"),
                              {kCatalogFileName, key}));
    else
        ShowCatalogError(Fill("'vesk.msg' Entry for Identifier <%s> not found!", {key}));
    return 0;
}

}  // namespace core
