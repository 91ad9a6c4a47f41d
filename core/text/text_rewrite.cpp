#include "core/text/text_rewrite.h"

#include <array>
#include <new>
#include <optional>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/program_lists.h"
#include "core/config/tab_fields.h"
#include "core/text/text_trim.h"

namespace core {

namespace {

constexpr int kMaxConversionLines = 500;
constexpr int kGatewayLines = 5;
// The conversion's first work buffer: a whole mail text and room for the last replacement; it grows when a
// result needs more.
constexpr std::size_t kConversionBuffer = 131172;

}  // namespace

bool ConvertOutgoingChars(std::string& text)
{
    return ConvertOutgoingChars(text, CharConversionList());
}

bool ConvertOutgoingChars(std::string& text, const CConfigList& conversions)
{
    const int count = conversions.GetCount();
    if (count < 1 || count > kMaxConversionLines)
        return true;
    // One slot per byte value, filled by the first line that begins with it.
    std::array<std::optional<std::string>, 256> table;
    for (const std::string& line : conversions) {
        if (line.empty())
            continue;
        auto& slot = table[static_cast<unsigned char>(line[0])];
        if (!slot) {
            slot.emplace();
            GetField(line, 1, *slot);
        }
    }
    std::string out;
    try {
        out.reserve(kConversionBuffer);
        for (char c : text) {
            const auto& slot = table[static_cast<unsigned char>(c)];
            if (slot)
                out += *slot;
            else
                out += c;
            if (out.size() > kMaxConvertedText)
                return false;  // the text stays as it was; the caller stops
        }
    } catch (const std::bad_alloc&) {
        (void)ShowMessage("E_MEM_OUT");  // the text stays as it was
        return true;
    }
    text = std::move(out);
    return true;
}

int TranslatePhoneNumber(std::string& number)
{
    return TranslatePhoneNumber(number, PhoneTranslationList());
}

int TranslatePhoneNumber(std::string& number, const CConfigList& translations)
{
    std::string prefix;
    std::string replacement;
    for (const std::string& line : translations) {
        if (line.empty())
            continue;
        GetField(line, 0, prefix);
        if (number.compare(0, prefix.size(), prefix) != 0)
            continue;
        GetField(line, 1, replacement);
        number = replacement + number.substr(prefix.size());
        return 1;
    }
    return 0;
}

void ApplyGatewayLine(std::string& target, std::string_view template_line, const GatewayValues& values)
{
    target.clear();
    if (template_line == "EMPTY")
        return;
    for (std::size_t i = 0; i < template_line.size() && target.size() < kMaxGatewayField; ++i) {
        const char c = template_line[i];
        if (c != '?') {
            target += c;
            continue;
        }
        const char key = i + 1 < template_line.size() ? template_line[i + 1] : '\0';
        std::string_view value;
        switch (key) {
        case 'E': value = values.to; break;
        case 'F': value = values.address; break;
        case 'S': value = values.subject; break;
        case 'A': value = values.own_address; break;
        case 'I': value = values.email; break;
        default: i = template_line.size(); continue;  // any other character ends the template
        }
        target.append(value);
        ++i;
    }
    if (target.size() > kMaxGatewayField)
        target.resize(kMaxGatewayField);
}

int ApplyGatewayTemplates(std::string& to, std::string& address, std::string& subject, std::string& own_address,
                          std::string& text, std::string_view email)
{
    return ApplyGatewayTemplates(to, address, subject, own_address, text, email, GatewayTemplateList());
}

int ApplyGatewayTemplates(std::string& to, std::string& address, std::string& subject, std::string& own_address,
                          std::string& text, std::string_view email, const CConfigList& templates)
{
    if (templates.GetCount() < kGatewayLines) {
        (void)ShowMessage("E_INVALEGATEDEF");
        return 0;
    }
    const std::string originals[] = {to, address, subject, own_address, text, std::string(email)};
    const GatewayValues values{originals[0], originals[1], originals[2], originals[3], originals[4], originals[5]};
    std::string* fields[kGatewayLines] = {&to, &address, &subject, &own_address, &text};
    for (int k = 0; k < kGatewayLines; ++k) {
        std::string line = templates.GetAt(k);
        UnescapeCrLf(line);
        ApplyGatewayLine(*fields[k], line, values);
    }
    return 1;
}

}  // namespace core
