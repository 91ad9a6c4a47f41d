#include "basetool/tool_fonts.h"

#include "platform/ui/common_dialogs.h"

namespace basetool {
namespace ui = platform::ui;

namespace {

constexpr int kBold = 1, kItalic = 2, kUnderline = 4, kStrikeout = 8;

}  // namespace

ui::FontSpec FontSpecOf(const ToolFont& font)
{
    ui::FontSpec look;
    look.face = font.name;
    look.height = font.height != 0 ? font.height : -(font.size * 96 + 36) / 72;
    look.weight = (font.style & kBold) ? ui::kFontBold : ui::kFontNormal;
    look.italic = (font.style & kItalic) ? 1 : 0;
    look.underline = (font.style & kUnderline) ? 1 : 0;
    look.charset = font.charset;
    look.pitch_family = ui::kFixedPitch;
    return look;
}

ui::FontSpec AnsiFontSpecOf(const ToolFont& font)
{
    ui::FontSpec look = FontSpecOf(font);
    if (look.charset == ui::kOemCharset)
        look.charset = 1;
    return look;
}

ToolFont ToolFontOf(const ui::FontSpec& chosen, const ToolFont& was)
{
    ToolFont font = was;
    font.name = chosen.face;
    font.height = chosen.height;
    const int pixels = chosen.height < 0 ? -chosen.height : chosen.height;
    font.size = (pixels * 72 + 48) / 96;
    font.style = (was.style & kStrikeout) | (chosen.weight >= ui::kFontBold ? kBold : 0) |
                 (chosen.italic ? kItalic : 0) | (chosen.underline ? kUnderline : 0);
    return font;
}

bool ChooseToolFont(ui::Dialog* owner, ToolFont& font)
{
    ui::FontSpec look = FontSpecOf(font);
    if (!ui::ChooseFontDialog(look, owner))
        return false;
    font = ToolFontOf(look, font);
    return true;
}

ui::TextSpan SpanOf(const ToolFont& font)
{
    ui::TextSpan span;
    span.has_font = true;
    span.font = FontSpecOf(font);
    span.strikeout = (font.style & kStrikeout) != 0;
    if (font.color >= 0) {
        span.has_color = true;
        span.color = static_cast<ui::Color>(font.color) & 0xFFFFFFu;
    }
    return span;
}

LineStyles LineStylesOf(const ToolSettings& settings)
{
    return LineStyles{SpanOf(settings.fonts[kOriginFont]), SpanOf(settings.fonts[kKludgeFont]),
                      SpanOf(settings.fonts[kTearFont]), SpanOf(settings.fonts[kOddQuoteFont]),
                      SpanOf(settings.fonts[kEvenQuoteFont])};
}

ui::Color ColorOfSetting(int value, ui::Color system)
{
    return value < 0 ? system : static_cast<ui::Color>(value) & 0xFFFFFFu;
}

}  // namespace basetool
