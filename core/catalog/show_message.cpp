#include "core/catalog/show_message.h"

#include "core/catalog/message_reporter.h"

namespace core {

int ShowMessageArgs(std::string_view key, std::span<const CatalogArg> args)
{
    if (MessageReporter* reporter = CurrentMessageReporter())
        return reporter->Report(key, args);
    return ReportUnshown(key, args);
}

int ShowTextMessage(std::string_view text, std::string_view caption, unsigned style)
{
    if (MessageReporter* reporter = CurrentMessageReporter())
        return reporter->ReportText(text, caption, style);
    return ReportUnshownText(text, caption, style);
}

}  // namespace core
