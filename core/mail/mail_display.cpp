#include "core/mail/mail_display.h"

#include <cctype>
#include <cstdio>

#include "core/mail/kludge_lists.h"
#include "core/msgbase/mail_header.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"

namespace core {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool IsHiddenKludge(std::string_view after_marker, const std::vector<std::string>& hidden)
{
    for (const auto& name : hidden)
        if (StartsWithNoCase(after_marker, name))
            return true;
    return false;
}

// Index of the CR that ends the line holding position i (or the end of the text).
std::size_t LineEnd(std::string_view text, std::size_t i)
{
    const std::size_t cr = text.find('\r', i);
    return cr == std::string_view::npos ? text.size() : cr;
}

}  // namespace

DisplayOptions CurrentDisplayOptions()
{
    DisplayOptions o;
    const EditorSettings editor = CurrentEditorSettings();
    o.show_kludges = editor.show_kludges != 0;
    o.show_seen_by = editor.show_seen_by != 0;
    o.hide_leading = editor.hide_leading != 0;
    o.hidden_mode = ProfileGetInt(ProfileSection::Editor, "HiddenMode", 0) != 0;
    o.hidden_kludges = HiddenKludgeNames();
    return o;
}

void PrepareMailText(std::string_view text, std::string& out, const DisplayOptions& o)
{
    out.clear();
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    bool seen_text = false;
    bool line_start = true;
    std::size_t i = 0;
    while (i < text.size() && out.size() < kDisplayTextLimit) {
        const char c = text[i];
        bool drop_line = false;
        // Only a line that begins with 0x01 is a kludge; the byte elsewhere is text like any other.
        if (line_start && c == '\x01' && !o.show_kludges)
            drop_line = !o.hidden_mode || IsHiddenKludge(text.substr(i + 1), o.hidden_kludges);
        else if (line_start && !o.show_seen_by && text.substr(i).starts_with("SEEN-BY:"))
            drop_line = true;
        if (drop_line) {
            seen_text = false;
            i = LineEnd(text, i);  // the CR is handled as any other
            line_start = false;
            continue;
        }
        if (c == '\r') {
            if (!o.hide_leading || seen_text) {
                out += '\r';
                if (out.size() < kDisplayTextLimit)
                    out += '\n';
            }
            line_start = true;
            ++i;
            continue;
        }
        out += c;
        if (c != ' ' && c != '\t')
            seen_text = true;
        line_start = false;
        ++i;
    }
}

void PrepareMailText(std::string_view text, std::string& out)
{
    PrepareMailText(text, out, CurrentDisplayOptions());
}

std::uint32_t MailStatusLetter(std::uint32_t flags)
{
    struct Letter
    {
        std::uint32_t bit;
        char letter;
    };
    static constexpr Letter kLetters[] = {
        {kMailDeleted, 'D'}, {kMailFrozen, 'F'},   {kMailKeep, 'A'},     {kMailAnswered, 'B'},
        {kMailDupe, '2'},    {kMailExported, 'S'}, {kMailToExport, 'P'}, {kMailRead, 'x'},
    };
    char letter = ' ';
    for (const auto& l : kLetters) {
        if (flags & l.bit) {
            letter = l.letter;
            break;
        }
    }
    return (flags & ~std::uint32_t{0xFF}) | static_cast<unsigned char>(letter);
}

int ParseMsgIdKludge(std::string_view text, std::string& msgid, std::uint32_t& serial)
{
    msgid.clear();
    serial = 0;
    const std::size_t at = text.find("\x01MSGID: ");
    if (at == std::string_view::npos)
        return 0;
    std::string line(text.substr(at + 8, LineEnd(text, at) - at - 8));
    char address[100] = {};
    unsigned int value = 0;
    if (std::sscanf(line.c_str(), "%99s %x", address, &value) != 2)
        return 0;
    char out[128];
    std::snprintf(out, sizeof out, "%s %x", address, value);
    msgid = out;
    serial = value;
    return 1;
}

}  // namespace core
