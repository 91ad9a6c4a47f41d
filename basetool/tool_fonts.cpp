#include "basetool/tool_fonts.h"

#include "platform/ui/common_dialogs.h"

namespace basetool {
namespace ui = platform::ui;

namespace {

constexpr int kBold = 1, kItalic = 2, kUnderline = 4, kStrikeout = 8;

}  // namespace

ui::FontSpec FontSpecOf(const ToolFont& font)
{
    ui::FontSpec spec;
    spec.face = font.name;
    spec.height = font.height != 0 ? font.height : -(font.size * 96 + 36) / 72;
    spec.weight = (font.style & kBold) ? ui::kFontBold : ui::kFontNormal;
    spec.italic = (font.style & kItalic) ? 1 : 0;
    spec.underline = (font.style & kUnderline) ? 1 : 0;
    spec.charset = font.charset;
    spec.pitch_family = ui::kFixedPitch;
    return spec;
}

ui::FontSpec AnsiFontSpecOf(const ToolFont& font)
{
    ui::FontSpec spec = FontSpecOf(font);
    if (spec.charset == ui::kOemCharset)
        spec.charset = 1;
    return spec;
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
    ui::FontSpec spec = FontSpecOf(font);
    if (!ui::ChooseFontDialog(spec, owner))
        return false;
    font = ToolFontOf(spec, font);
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
