#pragma once
// The tool's fonts as the window layer takes them: each font setting as a font of a view, the font dialog's answer
// back as a setting, and the line looks of the mail renderer from the five line fonts.

#include <cstddef>

#include "basetool/message_render.h"
#include "basetool/tool_settings.h"
#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class Dialog;
}

namespace basetool {

// Positions in ToolSettings::fonts (the order of FontSections()).
enum ToolFontIndex : std::size_t {
    kHeaderWinFont = 0,
    kHeaderDosFont,
    kHeaderListFont,
    kZvmfWinFont,
    kZvmfDosFont,
    kZvmfListFont,
    kOriginFont,
    kKludgeFont,
    kOddQuoteFont,
    kEvenQuoteFont,
    kTearFont,
};

platform::ui::FontSpec FontSpecOf(const ToolFont& font);
// The same for a control that shows ANSI texts (lists, fields), whatever character set the setting names.
platform::ui::FontSpec AnsiFontSpecOf(const ToolFont& font);
// The font a dialog chose, with the colour and character set of the setting kept.
ToolFont ToolFontOf(const platform::ui::FontSpec& chosen, const ToolFont& was);
// The font dialog on the setting; true when the user chose a font, which the setting then holds.
bool ChooseToolFont(platform::ui::Dialog* owner, ToolFont& font);
// A font's look as a span: its face, height and style bits, and its colour unless it is a system colour.
platform::ui::TextSpan SpanOf(const ToolFont& font);
LineStyles LineStylesOf(const ToolSettings& settings);

// A stored colour value (0x00BBGGRR; a system colour with the high bit set reads as the window colour).
platform::ui::Color ColorOfSetting(int value, platform::ui::Color system);

}  // namespace basetool
