#include "platform/ui/rtf_writer.h"

#include <algorithm>
#include <cstdio>

namespace platform::ui {
namespace {

// The RTF character set of a Windows code page.
int CharsetOf(int code_page)
{
    switch (code_page) {
    case 1251: return 204;
    case 1252: return 0;
    case 866: return 204;
    case 437: return 255;
    default: return 1;
    }
}

// Half-points of a font height: negative heights are character heights in pixels at 96 dots per inch.
int HalfPoints(const FontSpec& font)
{
    const int pixels = font.height < 0 ? -font.height : font.height;
    if (pixels == 0)
        return 20;
    return std::max(2, (pixels * 72 * 2 + 48) / 96);
}

std::string FaceOf(const FontSpec& font)
{
    if (!font.face.empty())
        return font.face;
    return (font.pitch_family & kFixedPitch) ? "Courier New" : "Arial";
}

// A font face as RTF text: the same escapes as the text, and no ';', which ends a font table entry.
void PutText(std::string& out, std::string_view text, bool in_table)
{
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (ch == '\t' && !in_table) {
            out += "\\tab ";
        } else if (b >= 0x80 || b < 0x20 || (in_table && ch == ';')) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", b);
            out += hex;
        } else {
            out += ch;
        }
    }
}

struct Tables
{
    std::vector<std::string> faces;
    std::vector<Color> colors;

    int Face(const std::string& face)
    {
        const auto it = std::find(faces.begin(), faces.end(), face);
        if (it != faces.end())
            return static_cast<int>(it - faces.begin());
        faces.push_back(face);
        return static_cast<int>(faces.size()) - 1;
    }
    // Colour table entries count from 1: entry 0 is the reader's default colour.
    int Colour(Color color)
    {
        const auto it = std::find(colors.begin(), colors.end(), color);
        if (it != colors.end())
            return static_cast<int>(it - colors.begin()) + 1;
        colors.push_back(color);
        return static_cast<int>(colors.size());
    }
};

}  // namespace

std::string RtfDocument(std::string_view ansi_text, const std::vector<TextSpan>& spans, const RtfBase& base)
{
    const int size = static_cast<int>(ansi_text.size());
    const std::vector<StyledRun> runs = StyledRuns(size, spans);
    Tables tables;
    const int base_face = tables.Face(FaceOf(base.font));
    const int base_color = base.has_color ? tables.Colour(base.color) : 0;
    // The runs' words first, so that the tables hold every face and colour before they are written.
    std::string body;
    for (const StyledRun& run : runs) {
        const TextStyle& s = run.style;
        const FontSpec& font = s.has_font ? s.font : base.font;
        body += "{\\f" + std::to_string(s.has_font ? tables.Face(FaceOf(font)) : base_face);
        body += "\\fs" + std::to_string(HalfPoints(font));
        body += "\\cf" + std::to_string(s.has_color ? tables.Colour(s.color) : base_color);
        const bool bold = s.bold || (!s.has_font && base.font.weight >= kFontBold);
        const bool italic = s.italic || (!s.has_font && base.font.italic);
        const bool underline = s.underline || (!s.has_font && base.font.underline);
        if (bold)
            body += "\\b";
        if (italic)
            body += "\\i";
        if (underline)
            body += "\\ul";
        if (s.strikeout)
            body += "\\strike";
        body += ' ';
        // Line ends become paragraph marks; a CR LF pair is one end.
        const std::string_view piece =
            ansi_text.substr(static_cast<std::size_t>(run.start), static_cast<std::size_t>(run.length));
        std::size_t from = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const char ch = piece[i];
            if (ch != '\r' && ch != '\n')
                continue;
            PutText(body, piece.substr(from, i - from), false);
            const bool pair_rest = ch == '\n' && (run.start + static_cast<int>(i)) > 0 &&
                                   ansi_text[static_cast<std::size_t>(run.start) + i - 1] == '\r';
            if (!pair_rest)
                body += "\\par\r\n";
            from = i + 1;
        }
        PutText(body, piece.substr(from), false);
        body += '}';
    }
    const int charset = CharsetOf(base.ansi_code_page);
    std::string out = "{\\rtf1\\ansi\\ansicpg" + std::to_string(base.ansi_code_page) + "\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < tables.faces.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(charset) + ' ';
        PutText(out, tables.faces[i], true);
        out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (const Color c : tables.colors)
        out += "\\red" + std::to_string(RedOf(c)) + "\\green" + std::to_string(GreenOf(c)) + "\\blue" +
               std::to_string(BlueOf(c)) + ';';
    out += "}\r\n\\pard\\plain ";
    out += body;
    out += "\\par\r\n}\r\n";
    return out;
}

}  // namespace platform::ui
