#pragma once
// An RTF document of a styled text, written by us: the text's '\', '{' and '}' are escaped and its bytes above
// 127 written as \'hh of the ANSI code page, so that nothing of the text is ever taken for a control word; the
// styles of the spans become RTF words around the runs they cover. Lines end in CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"
#include "platform/ui/text_span.h"

namespace platform::ui {

struct RtfBase
{
    FontSpec font;  // the text's font where no span sets one
    bool has_color = false;
    Color color = 0;            // the text's colour where no span sets one; none: the reader's default
    int ansi_code_page = 1251;  // the page of the text's bytes
};

// ansi_text: CR LF (or LF) lines in the ANSI page.
std::string RtfDocument(std::string_view ansi_text, const std::vector<TextSpan>& spans, const RtfBase& base);

}  // namespace platform::ui
