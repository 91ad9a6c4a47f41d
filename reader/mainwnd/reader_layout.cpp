#include "reader/mainwnd/reader_layout.h"

#include <algorithm>

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kButtonWidth = 37;
constexpr int kButtonHeight = 26;
constexpr int kArrowWidth = 26;
constexpr int kRowStep = 27;
constexpr int kRightMargin = 2;
constexpr int kHiddenLeft = 2;
constexpr int kCaptionLeft = 172;
constexpr int kCounterWidth = 110;

ui::Rect At(int x, int y, int w, int h)
{
    return {x, y, x + w, y + h};
}

}  // namespace

std::map<int, ui::Rect> ToolbarPlaces()
{
    std::map<int, ui::Rect> places;
    places[ctl::kMailerJob] = At(2, 0, kButtonWidth, kButtonHeight);
    places[ctl::kTosserJob] = At(40, 0, kButtonWidth, kButtonHeight);
    places[ctl::kPurgerJob] = At(78, 0, kButtonWidth, kButtonHeight);
    places[ctl::kPreviousMail] = At(116, 0, kArrowWidth, kButtonHeight);
    places[ctl::kNextMail] = At(143, 0, kArrowWidth, kButtonHeight);
    const int column[] = {ctl::kAnswer, ctl::kAnswerOriginal, ctl::kAreaSelection, ctl::kFilter,    ctl::kAutoSave,
                          ctl::kSearch, ctl::kFileRequest,    ctl::kUser1,         ctl::kUser2,     ctl::kUser3,
                          ctl::kUser4,  ctl::kUser5,          ctl::kExit,          ctl::kStopScript};
    int y = kRowStep;
    for (const int id : column) {
        places[id] = At(2, y, kButtonWidth, kButtonHeight);
        y += kRowStep;
    }
    return places;
}

int SplitHeight(int client_height, int scale)
{
    return scale < 100 ? client_height * (scale - 10) / 100 : client_height;
}

std::map<int, ui::Rect> ReaderLayout(const LayoutMetrics& m)
{
    std::map<int, ui::Rect> r;
    const int left = m.toolbar_shown ? kToolbarWidth : kHiddenLeft;
    const int right = std::max(left + kSideListWidth + 1, m.client.width - kRightMargin);
    const int h = m.client.height;
    const int d = SplitHeight(h, m.scale);

    const int list_height = std::max(0, d - 1 - (m.scale >= 100 ? 26 : 0));
    r[ctl::kSideList] = At(left, kListTop, kSideListWidth, list_height);
    r[ctl::kSubjectList] = {left + kSideListWidth, kListTop, right, kListTop + list_height};
    r[ctl::kAreaCaption] = {kCaptionLeft, 4, std::max(kCaptionLeft, right - kCounterWidth - 4),
                            4 + m.field_cell_height + 2};
    r[ctl::kMailCounter] = {std::max(kCaptionLeft, right - kCounterWidth), 4, right, 4 + m.field_cell_height + 2};

    // The header band: three rows from d + 28, each as high as the larger cell plus 2.
    const int row_height = std::max(m.label_cell_height, m.field_cell_height) + 2;
    const int band = d + 28;
    const int rows[3] = {band, band + 17, band + 34};
    const int label_left = left + kSideListWidth;
    const int label_right = label_left + 7 * m.label_w_width;
    const int date_left = std::max(label_right + 3, right - 22 * m.field_o_width);
    const int address_right = date_left - 1;
    const int address_left = std::max(label_right + 3, address_right - 17 * m.label_o_width);
    const int name_left = label_right + 3;
    const int name_right = std::max(name_left, address_left - 1);

    const int buttons[3] = {ctl::kAttributes, ctl::kHiddenLines, ctl::kDeleted};
    const int labels[3] = {ctl::kFromLabel, ctl::kToLabel, ctl::kSubjectLabel};
    const int names[3] = {ctl::kSender, ctl::kRecipient, ctl::kSubject};
    for (int row = 0; row < 3; ++row) {
        const int y = rows[row];
        r[buttons[row]] = At(left, y, kSideListWidth, row_height);
        r[labels[row]] = {label_left, y, label_right, y + row_height};
        r[names[row]] = {name_left, y, name_right, y + row_height};
    }
    r[ctl::kOrigin] = {address_left, rows[0], address_right, rows[0] + row_height};
    r[ctl::kDestination] = {address_left, rows[1], address_right, rows[1] + row_height};
    r[ctl::kDate] = {date_left, rows[0], right, rows[0] + row_height};
    r[ctl::kReceived] = {date_left, rows[1], right, rows[1] + row_height};
    r[ctl::kLocation] = {address_left, rows[2], right, rows[2] + row_height};

    const int text_top = rows[2] + row_height + 2;
    r[ctl::kTextList] = {left, text_top, right, std::max(text_top, h)};
    return r;
}

CaptionRow SplitCaptionRow(const ui::Rect& row, int caption_width, int status_width)
{
    if (status_width <= 0)
        return {row, {row.right, row.top, row.right, row.bottom}};
    const int width = std::max(0, row.Width());
    const int half = std::max(0, (width - kCaptionRowGap) / 2);
    const int room = std::max(half, width - kCaptionRowGap - std::max(0, caption_width));
    const int status = std::min(status_width, room);
    return {{row.left, row.top, std::max(row.left, row.right - status - kCaptionRowGap), row.bottom},
            {row.right - status, row.top, row.right, row.bottom}};
}

}  // namespace reader
