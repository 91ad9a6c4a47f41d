#pragma once
// The state of one control, kept in its dialog. The backend mirrors it into a widget; tests read and change
// it without any widget. List boxes and combo boxes use the first cell of each row, list views every cell.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/dialog_template.h"
#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"
#include "platform/ui/text_span.h"

namespace platform::ui {

struct Row
{
    std::vector<std::string> cells;
    std::intptr_t data = 0;
    bool selected = false;
};

struct Column
{
    std::string title;
    int width = 0;  // pixels; a negative width is a hidden column
    int align = 0;  // 0 left, 1 right, 2 centre
};

struct AnimationState
{
    std::vector<int> frames;  // image resource ids
    int frame_ms = 100;
    int current = -1;  // -1: nothing shown
    int from = 0;
    int to = -1;
    int repeat = 0;  // -1 endless
    bool playing = false;
};

// What changed, for the backend's mirror.
namespace what {
constexpr unsigned Text = 1u << 0;
constexpr unsigned Check = 1u << 1;
constexpr unsigned Enabled = 1u << 2;
constexpr unsigned Visible = 1u << 3;
constexpr unsigned Rect = 1u << 4;
constexpr unsigned Items = 1u << 5;      // rows added, removed or changed
constexpr unsigned Selection = 1u << 6;  // current selection, selected rows, top index, edit selection
constexpr unsigned Range = 1u << 7;      // range and position of progress bars and track bars
constexpr unsigned Font = 1u << 8;
constexpr unsigned Options = 1u << 9;  // read-only, limit, tab stops, item height, styles, image
constexpr unsigned Columns = 1u << 10;
constexpr unsigned Animation = 1u << 11;
constexpr unsigned Repaint = 1u << 12;
constexpr unsigned Spans = 1u << 13;  // rich text: spans or background
constexpr unsigned All = 0xFFFFu;
}  // namespace what

struct ControlState
{
    Kind kind = Kind::Static;
    int id = 0;
    unsigned style = 0;
    std::string text;  // ANSI bytes; multi-line texts use CR LF
    Rect rect;         // client pixels
    bool enabled = true;
    bool visible = true;
    int check = 0;  // 0 clear, 1 checked
    bool has_font = false;
    FontSpec font;
    int image_id = 0;  // Bitmap controls and image buttons

    // list box, combo box, list view
    std::vector<Row> rows;
    int cur_sel = -1;
    int top_index = 0;
    int caret_index = -1;        // focused row of multi-select lists and list views
    std::vector<int> tab_stops;  // dialog units
    int item_height = 0;         // 0: the font's height
    int horizontal_extent = 0;
    bool redraw = true;
    std::vector<Column> columns;
    bool has_background = false;  // list box, rich text: its own background colour
    Color background = 0;

    // edit
    int sel_start = 0;
    int sel_end = 0;
    int limit = 0;  // 0: no limit
    bool read_only = false;
    bool modified = false;
    int first_visible_line = 0;

    // rich text (sel_start and sel_end are its selection)
    std::vector<TextSpan> spans;
    bool keep_selection = false;  // the selection stays shown while the view has no focus

    // splitter: the panes above and below it, and the least height each keeps (pixels)
    int split_above = 0;
    int split_below = 0;
    int split_min = 0;

    // page control (rows: the tab titles, cur_sel: the page shown): the controls of each page
    std::vector<std::vector<int>> pages;

    // progress bar, track bar
    int range_min = 0;
    int range_max = 100;
    int pos = 0;

    AnimationState animation;
};

}  // namespace platform::ui
