#include "reader/editor/template_macros.h"

#include <string_view>

#include "core/address/address_text.h"
#include "core/lang/fido_date.h"
#include "core/text/text_splitters.h"
#include "platform/win/code_page.h"
#include "reader/editor/quick_insert.h"

namespace reader {
namespace {

constexpr std::string_view kVanishing = "_/\\*#";
constexpr std::size_t kQuickTextLimit = 58000;

bool Vanishes(char c)
{
    return kVanishing.find(c) != std::string_view::npos;
}

std::string AddressText(const core::MailHeader::Address& a)
{
    if (a.zone == 0 && a.net == 0 && a.node == 0 && a.point == 0)
        return {};
    return core::FormatFtnAddress(a.zone, a.net, a.node, a.point);
}

// Day, month and two-digit year of a date text; the month in Russian when asked.
std::string DayOfDate(std::string_view date, bool russian)
{
    if (!russian || date.size() < 7 || date[2] != ' ' || date[6] != ' ')
        return std::string(date.substr(0, 9));
    for (int m = 0; m < 12; ++m) {
        if (platform::win::EqualsNoCaseAnsi(core::EnglishMonthName(m).substr(0, 3), date.substr(3, 3)))
            return std::string(date.substr(0, 3)) + core::RussianMonthName(m) + std::string(date.substr(6, 3));
    }
    return std::string(date.substr(0, 9));
}

struct Names
{
    std::string first, last;
};

Names SplitOem(const core::FixedText<36>& field)
{
    Names n;
    core::SplitPersonName(platform::win::OemToAnsi(field.Get()), n.first, n.last);
    return n;
}

std::string QuickText(char digit)
{
    std::string text;
    const QuickTextSetting setting = ReadQuickTextSetting(digit - '0');
    if (setting.file.empty() || !ReadQuickText(setting, kQuickTextLimit, text))
        return {};
    if (text.ends_with("\r\n"))
        text.resize(text.size() - 2);
    return text;
}

}  // namespace

std::string ExpandTemplateMacros(std::string_view tmpl, const MacroContext& c)
{
    const std::vector<std::string_view> to_words = core::WhiteSpaceWords(c.to_field, 2);
    std::string out;
    std::size_t i = 0;
    while (i < tmpl.size()) {
        const char ch = tmpl[i];
        if (ch != '%' || i + 1 >= tmpl.size()) {
            out += ch;
            ++i;
            continue;
        }
        const char letter = tmpl[i + 1];
        std::string value;
        std::size_t used = 2;
        switch (letter) {
        case 'A': value = c.area_tag; break;
        case 'D': value = DayOfDate(c.answered.date.Get(), c.russian_months); break;
        case 'd': value = DayOfDate(core::FormatFidoDate(c.now), c.russian_months); break;
        case 'T': {
            const std::string date = c.answered.date.Get();
            value = date.size() > 11 ? date.substr(11, 5) : std::string();
            break;
        }
        case 't': {
            char buf[16];
            std::strftime(buf, sizeof buf, "%H:%M", std::localtime(&c.now));
            value = buf;
            break;
        }
        case 'F': value = AddressText(c.answered.destination); break;
        case 'f': value = AddressText(c.answered.origin); break;
        case 'S': value = SplitOem(c.answered.from).last; break;
        case 's': value = SplitOem(c.answered.from).first; break;
        case 'R': value = SplitOem(c.answered.to).last; break;
        case 'r': value = SplitOem(c.answered.to).first; break;
        case 'N': value = to_words.size() > 1 ? std::string(to_words[1]) : std::string(); break;
        case 'n': value = to_words.empty() ? std::string() : std::string(to_words[0]); break;
        case 'Z': value = c.address_field; break;
        case 'G': value = c.answered_subject; break;
        case 'I':
            if (i + 2 < tmpl.size() && tmpl[i + 2] >= '0' && tmpl[i + 2] <= '9') {
                value = QuickText(tmpl[i + 2]);
                used = 3;
            }
            break;
        default:
            // not a macro: the '%' stays and the next character is read as usual
            out += '%';
            ++i;
            continue;
        }
        i += used;
        if (value.empty()) {
            while (!out.empty() && Vanishes(out.back()))
                out.pop_back();
            while (i < tmpl.size() && Vanishes(tmpl[i]))
                ++i;
        }
        out += value;
    }
    return out;
}

}  // namespace reader
