#include "mailproc/nodelist/nodelist_log.h"

#include "core/lang/ui_language.h"
#include "core/logs/status_channel.h"

namespace mailproc {

void NodelistLogText(std::string_view english, std::string_view russian, std::span<const core::CatalogArg> args)
{
    const std::string format = core::LangText2(english, russian);
    if (args.empty()) {
        core::NodelistLogLine(format);
        return;
    }
    core::NodelistLogLine(core::FormatCatalogText(format, args).value_or(format));
}

}  // namespace mailproc
