#include "core/catalog/message_reporter.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <variant>

#include "core/catalog/box_kind.h"
#include "platform/ui/box_style.h"

namespace core {

namespace {

std::atomic<MessageReporter*> g_reporter{nullptr};

// Texts reach the error output with control bytes as "\xNN", so an argument cannot break the line.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
}

std::string ArgText(const CatalogArg& arg)
{
    struct Visitor
    {
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(unsigned long long v) const { return std::to_string(v); }
        std::string operator()(double v) const { return std::to_string(v); }
        std::string operator()(const std::string& v) const
        {
            std::string out = "\"";
            AppendEscaped(out, v);
            return out + '"';
        }
    };
    return std::visit(Visitor{}, arg.Value());
}

int WriteUnshown(const std::string& what, int answer)
{
    std::fprintf(stderr, "vesk: message not shown: %s (answered %d)\n", what.c_str(), answer);
    return answer;
}

}  // namespace

void SetMessageReporter(MessageReporter* reporter)
{
    g_reporter = reporter;
}

MessageReporter* CurrentMessageReporter()
{
    return g_reporter;
}

int ReportUnshown(std::string_view key, std::span<const CatalogArg> args)
{
    std::string what;
    AppendEscaped(what, key);
    for (const CatalogArg& arg : args)
        what += ' ' + ArgText(arg);
    return WriteUnshown(what, platform::ui::BoxDefaultAnswer(BoxStyleOfKey(key)));
}

int ReportUnshownText(std::string_view text, std::string_view caption, unsigned style)
{
    std::string what;
    AppendEscaped(what, caption);
    what += ": ";
    AppendEscaped(what, text);
    return WriteUnshown(what, platform::ui::BoxDefaultAnswer(style));
}

}  // namespace core
