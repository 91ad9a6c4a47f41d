#pragma once
// The places of the main window's controls: the toolbar column at the left edge (when shown), the subject list
// with its side list from y = 27 down to the split that `Scale` gives, the band of header fields below it in
// three rows, the mail text list to the bottom, and the caption row above the lists that the area caption shares
// with the status text. Plain arithmetic on the client size, the font cells and the widths of texts.

#include <map>

#include "platform/ui/geometry.h"

namespace reader {

// Control ids of the main window that the layout places.
namespace ctl {
enum : int {
    kSubjectList = 1665,
    kSideList = 1082,
    kTextList = 1162,
    kFromLabel = 1007,
    kToLabel = 1009,
    kSubjectLabel = 1013,
    kSender = 1004,
    kRecipient = 1005,
    kOrigin = 1006,
    kDestination = 1008,
    kSubject = 1010,
    kDate = 1011,
    kReceived = 1012,
    kLocation = 1604,
    kMailCounter = 1656,
    kAreaCaption = 1657,
    kStatusText = 1660,
    kClipboardEdit = 1159,
    kAttributes = 1626,
    kHiddenLines = 1627,
    kDeleted = 1628,
    kAutoSave = 1560,
    kPreviousMail = 57677,
    kNextMail = 57676,
    kSearch = 1561,
    kAnswer = 1562,
    kAnswerOriginal = 1570,
    kAreaSelection = 1563,
    kFileRequest = 1038,
    kUser1 = 1564,
    kUser2 = 1565,
    kUser3 = 1566,
    kUser4 = 1567,
    kUser5 = 1569,
    kExit = 1568,
    kStopScript = 1175,
    kFilter = 1629,
    kMailerJob = 1661,
    kTosserJob = 1662,
    kPurgerJob = 1663,
    // The busy animations over the job buttons.
    kMailerBusy = 1681,
    kTosserBusy = 1682,
    kPurgerBusy = 1683,
};
}  // namespace ctl

// The toolbar buttons and their places: 37 x 26 pixels at x = 2 every 27 pixels; the first row holds the
// three job buttons and the two 26-pixel arrows side by side.
std::map<int, platform::ui::Rect> ToolbarPlaces();

struct LayoutMetrics
{
    platform::ui::Size client;
    int scale = 40;  // per cent of the height for the subject list, steps of 10
    bool toolbar_shown = true;
    int label_cell_height = 13;  // "W" in the label font
    int field_cell_height = 13;  // "W" in the field font
    int label_w_width = 7;       // "W" in the label font
    int label_o_width = 7;       // "O" in the label font
    int field_o_width = 7;       // "O" in the field font
};

inline constexpr int kToolbarWidth = 39;  // the column's width: where the lists begin while it is shown
inline constexpr int kSideListWidth = 16;
inline constexpr int kListTop = 27;

// The split height d: H x (Scale - 10) / 100 below 100 per cent, else H.
int SplitHeight(int client_height, int scale);

// Every list, label, field and two-state button, for the toolbar shown or hidden.
std::map<int, platform::ui::Rect> ReaderLayout(const LayoutMetrics& metrics);

inline constexpr int kCaptionRowGap = 12;  // between the area caption and the status text

struct CaptionRow
{
    platform::ui::Rect caption;
    platform::ui::Rect status;  // no width without a status text
};

// The caption row (the area caption's place in ReaderLayout) shared by the caption and the status text, given
// the widths of their texts: without a status text the caption has the whole row; else the status text stands
// at the row's right end, as wide as its text while both fit, and where they do not, each keeps at least half.
CaptionRow SplitCaptionRow(const platform::ui::Rect& row, int caption_width, int status_width);

}  // namespace reader
