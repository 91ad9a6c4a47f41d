#include "reader/commands/font_commands.h"

#include "core/ui_helpers/font_helpers.h"
#include "reader/commands/main_window_port.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace {

const char* KeyOf(ReaderFont font)
{
    switch (font) {
    case ReaderFont::Subjects: return "SUBJS";
    case ReaderFont::AnsiText: return "ANSI";
    case ReaderFont::OemText: return "OEM";
    case ReaderFont::Editor: return "EDITOR";
    case ReaderFont::Labels: return "LABELS";
    case ReaderFont::Fields: return "FIELDS";
    }
    return "";
}

}  // namespace

int ChooseReaderFont(MainWindowPort& window, ReaderFont font)
{
    if (core::ChooseFontSetting(nullptr, KeyOf(font)) == 0)
        return 0;
    const bool oem = CurrentReaderSwitches().view_oem;
    if (font == ReaderFont::Subjects || (font == ReaderFont::AnsiText && !oem) || (font == ReaderFont::OemText && oem))
        window.RecreateFonts();
    return 1;
}

}  // namespace reader
