#pragma once
// Dialog templates held as data: every window is built from one. Texts are the English originals in the ANSI
// code page; translation by control id and saved positions work on the dialog key.

#include <string>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform::ui {

enum class Kind {
    Static,     // text label (word-wrapped); '&' marks a mnemonic
    Bitmap,     // picture control showing an image by resource id
    Edit,       // single-line edit; style::MultiLine for a multi-line one
    Button,     // push button; style::Default for the default button, style::OwnerDraw for a painted one
    Check,      // check box; style::PushLike gives a two-state push button
    Radio,      // radio button; style::Group starts a new group
    GroupBox,   // frame with a title
    ComboBox,   // style::DropDown (editable) or style::DropList
    ListBox,    // list of text items; style::MultiSelect, style::OwnerDraw, style::TabStops
    ListView,   // report-mode list with columns
    Progress,   // progress bar
    TrackBar,   // slider
    Animation,  // plays frames of registered images
    SizeGrip,   // resize grip in a corner
    Custom,     // an area painted by the dialog's draw-item handler
    RichText,   // read-only text with styled spans (rich_text.h), both scroll bars
    Splitter,   // horizontal bar between the controls before and after it in the template (splitter.h)
    Tabs,       // page control: tab titles separated by '|'; each page shows its own controls (tab_control.h)
};

namespace style {
constexpr unsigned Default = 1u << 0;
constexpr unsigned OwnerDraw = 1u << 1;
constexpr unsigned MultiLine = 1u << 2;
constexpr unsigned Password = 1u << 3;
constexpr unsigned ReadOnly = 1u << 4;
constexpr unsigned DropDown = 1u << 5;
constexpr unsigned DropList = 1u << 6;
constexpr unsigned MultiSelect = 1u << 7;
constexpr unsigned Sort = 1u << 8;
constexpr unsigned Group = 1u << 9;
constexpr unsigned PushLike = 1u << 10;
constexpr unsigned Center = 1u << 11;
constexpr unsigned Right = 1u << 12;
constexpr unsigned VScroll = 1u << 13;
constexpr unsigned HScroll = 1u << 14;
constexpr unsigned FullRowSelect = 1u << 15;
constexpr unsigned GridLines = 1u << 16;
constexpr unsigned Hidden = 1u << 17;
constexpr unsigned Disabled = 1u << 18;
constexpr unsigned WantReturn = 1u << 19;
constexpr unsigned TabStops = 1u << 20;
constexpr unsigned Sunken = 1u << 21;
constexpr unsigned Vertical = 1u << 22;
constexpr unsigned NoTabStop = 1u << 23;
constexpr unsigned SingleSel = 1u << 24;  // list view: one selected row at a time
// List box: the owner keeps the items and draws them (owner-drawn); the list holds only their number
// (ListBox::SetCount) and their selection, and the window builds nothing per item.
constexpr unsigned NoData = 1u << 25;
}  // namespace style

namespace dialog_style {
constexpr unsigned Resizable = 1u << 0;  // thick frame: the user may size the window
constexpr unsigned NoCaption = 1u << 1;  // no title bar
constexpr unsigned Popup = 1u << 2;      // no caption and no border at all
constexpr unsigned CenterOnDesktop = 1u << 3;
constexpr unsigned ToolWindow = 1u << 4;  // small caption, no task-bar entry
constexpr unsigned Visible = 1u << 5;     // a modeless window shown as soon as it is created
constexpr unsigned MinimizeBox = 1u << 6;
constexpr unsigned MaximizeBox = 1u << 7;
}  // namespace dialog_style

struct ControlTemplate
{
    ControlTemplate() = default;
    ControlTemplate(Kind k, int control_id, UnitRect r, std::string t = {}, unsigned s = 0)
        : kind(k), id(control_id), rect(r), text(std::move(t)), style(s)
    {
    }

    Kind kind = Kind::Static;
    int id = 0;
    UnitRect rect;
    std::string text;
    unsigned style = 0;
};

struct DialogTemplate
{
    DialogTemplate() = default;
    DialogTemplate(int template_id, std::string caption_text, std::string dialog_key, UnitRect r,
                   std::vector<ControlTemplate> control_list = {}, unsigned s = 0)
        : id(template_id), caption(std::move(caption_text)), key(std::move(dialog_key)), rect(r),
          controls(std::move(control_list)), style(s)
    {
    }

    int id = 0;                             // the template id
    std::string caption;                    // English caption
    std::string key;                        // dialog key, e.g. "IDD_ADRBOOK"; empty when the window has none
    UnitRect rect;                          // position and size of the client area in dialog units
    std::vector<ControlTemplate> controls;  // in tab order
    unsigned style = 0;                     // dialog_style flags
};

}  // namespace platform::ui
