#pragma once
// The mail text view of the tool's two editors: a stored text rendered for a rich-text view (line ends, the code
// page of the view, the renderer when attributes are shown), put into the view in its font, the hits of a search
// coloured in it, and its text saved as RTF; and the pieces around it that both editors show alike.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "basetool/message_render.h"
#include "platform/ui/find_dialog.h"
#include "platform/ui/font_spec.h"

namespace platform::ui {
class Dialog;
class Painter;
struct DrawItemInfo;
}  // namespace platform::ui

namespace basetool {

struct MailViewOptions
{
    bool converted = true;      // WIN view: OEM text shown in the ANSI page
    bool attributes = true;     // the renderer's markup and line classes
    bool show_kludges = false;  // kludge and SEEN-BY lines stay (and take their class)
};

// From stored bytes (OEM, its lines ended by CR): the text as the view shows it with its spans. Control
// characters no font draws are shown as blanks, a kludge's ^A as '@'.
RenderedText RenderMail(std::string_view stored, const MailViewOptions& options, const LineStyles& styles);

// Into the view: the font's character set tells the view which page the bytes are in.
void ShowMailText(platform::ui::Dialog& dialog, int id, const RenderedText& shown, platform::ui::FontSpec font,
                  bool converted);

// Colours every occurrence of `key` (in the view's page) magenta and bold; true when the view's text holds it.
bool MarkMailHits(platform::ui::Dialog& dialog, int id, const std::string& key, bool match_case, bool converted);

// Writes the view's text with its spans as an RTF file; false when it could not be written.
[[nodiscard]] bool SaveMailAsRtf(platform::ui::Dialog& dialog, int id, const platform::ui::FontSpec& font,
                                 bool converted, const std::string& path);

// The editors' find command: the search starts again at row 0, and the find dialog (the case option alone, in
// the tool's language; made on first use) opens. Closing it sets the start to 0 again and lets the text view
// show its selection while it has no focus.
void OpenMailFind(platform::ui::Dialog& owner, int text_id, std::unique_ptr<platform::ui::FindDialog>& dialog,
                  int& find_from, std::function<void(const platform::ui::FindRequest&)> on_find);

// The colour dialog on the text view's background; a chosen colour is shown and kept in the setting.
bool ChooseViewBackground(platform::ui::Dialog& owner, int text_id, int& setting);

// Four 16-bit words at the offset as zone:net/node.point, the point always written.
std::string FourPartAddress(std::span<const std::uint8_t> record, std::size_t at);

// A display toggle's letter: sunken and red while on, flat and black while off.
void DrawToggle(platform::ui::Painter& painter, const platform::ui::DrawItemInfo& info, bool on, const char* letter);

// Makes the row the one selected, focused and in view; false for a row the list does not hold.
bool SelectListRow(platform::ui::Dialog& dialog, int id, int row);

}  // namespace basetool
