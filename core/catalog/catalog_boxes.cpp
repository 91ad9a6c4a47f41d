#include "core/catalog/catalog_boxes.h"

#include <atomic>

#include "core/catalog/box_kind.h"
#include "core/catalog/catalog_text.h"
#include "core/catalog/message_catalog.h"
#include "core/catalog/remote_box.h"
#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "platform/ui/message_box.h"
#include "platform/win/clock.h"
#include "platform/win/file_system.h"

namespace core {

namespace {

std::atomic<bool> g_wrong_nodelist_shown{false};

// "E_WRONGNODEL" comes once per run, never during an installation ("install.run" in the current folder) and
// never while no nodelist is configured.
bool WrongNodelistAllowed()
{
    if (platform::win::IsFile("install.run") || g_wrong_nodelist_shown)
        return false;
    CConfigList nodelists;
    (void)nodelists.LoadList("nodelist.cfg", 0);
    if (nodelists.IsEmpty())
        return false;
    g_wrong_nodelist_shown = true;
    return true;
}

class Boxes final : public MessageReporter
{
public:
    int Report(std::string_view key, std::span<const CatalogArg> args) override;
    int ReportText(std::string_view text, std::string_view caption, unsigned style) override;
};

}  // namespace

MessageReporter& CatalogBoxes()
{
    static Boxes boxes;
    return boxes;
}

void ResetWrongNodelistNotice()
{
    g_wrong_nodelist_shown = false;
}

bool BuildMessageText(std::string_view key, std::span<const CatalogArg> args, std::string& full_key, std::string& text)
{
    full_key = std::string(key);
    std::string raw;
    if (!LoadCatalogText(full_key, raw, CatalogSectionName(UiLanguage())))
        return false;
    if (auto filled = FormatCatalogText(raw, args)) {
        text = std::move(*filled);
        return true;
    }
    // The catalog text asks for other arguments than the caller gives: say so instead of guessing.
    text = LangText3("Meldung <", "Message <", "Сообщение <") + full_key +
           LangText3("> passt nicht zu ihren Argumenten:\n", "> does not match its arguments:\n",
                     "> не соответствует своим аргументам:\n") +
           raw;
    if (text.size() > kMaxFormattedText)
        text.resize(kMaxFormattedText);
    return true;
}

int Boxes::Report(std::string_view key, std::span<const CatalogArg> args)
{
    if (key == "E_WRONGNODEL" && !WrongNodelistAllowed())
        return 0;
    std::string full_key, text;
    if (!BuildMessageText(key, args, full_key, text))
        return 0;
    const unsigned style = BoxStyleOfKey(full_key);
    const std::string caption = BoxCaptionOfKey(full_key, UiLanguage(), GetVersionInfoString(1));
    if (auto remote = AskRemoteMonitor(style, caption, text, static_cast<std::int64_t>(platform::win::NowSeconds())))
        return *remote & 0xFFFF;
    return platform::ui::ShowMessageBox(text, caption, style | platform::ui::kMbTaskModal) & 0xFFFF;
}

int Boxes::ReportText(std::string_view text, std::string_view caption, unsigned style)
{
    return platform::ui::ShowMessageBox(text, caption, style);
}

}  // namespace core
