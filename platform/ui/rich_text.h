#pragma once
// A read-only rich-text view of a dialog, by id: a plain text (CR LF lines; OEM bytes when the view's font has
// the OEM character set, else ANSI bytes) with styled spans laid over it, a background colour, the selection and
// its copy to the clipboard. The text is never read as markup: what it holds is shown as it stands.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/text_span.h"

namespace platform::ui {

class Dialog;

class RichText
{
public:
    RichText(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}

    // A new text drops the spans and the selection.
    void SetContent(std::string_view text, std::vector<TextSpan> spans = {});
    std::string Text() const;
    void SetSpans(std::vector<TextSpan> spans);
    void AddSpans(const std::vector<TextSpan>& spans);
    std::vector<TextSpan> Spans() const;
    void SetBackground(Color color);
    Color Background() const;         // the window colour (white) until one is set
    void SetSel(int start, int end);  // -1 as end: to the end of the text
    void GetSel(int& start, int& end) const;
    std::string SelectedText() const;
    // The selection to the clipboard (as ANSI text); false when nothing is selected.
    bool CopySelection() const;
    // Shows the selection also while the view has no focus.
    void SetKeepSelection(bool on);

private:
    Dialog& m_dialog;
    int m_id;
};

}  // namespace platform::ui
