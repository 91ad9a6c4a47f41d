#pragma once
// The rows of the area selection: one line per area in the full list, the user's own display list
// ("udefdef.cfg", areas and ';' comment lines) cleaned against the areas there are and completed with the
// areas it leaves out, the choice a line names, and where the drop-down form of the dialog lies.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"

namespace core {
struct AreaRecord;
}

namespace reader {

// "tag\ttotal\tunread\tdescription"; the BBS's mail area shows "---" for its unread mails and a description of
// its own.
std::string AreaSelectionRow(const core::AreaRecord& area);

// Keeps the comment lines and the lines whose tag is the tag of a full-list row, in their order; true when a
// line was dropped.
bool CleanUserAreaLines(std::vector<std::string>& lines, const std::vector<std::string>& full_rows);

// Appends the full-list rows whose tag has no line yet, behind the heading line before the first of them; the
// number appended (0: nothing, not even the heading).
int AppendUnlistedAreas(std::vector<std::string>& lines, const std::vector<std::string>& full_rows,
                        std::string_view heading);

// The full-list row whose tag is the line's tag (without regard to case); -1 for a comment line or an area
// that the full list does not hold.
int FullRowOfLine(std::string_view line, const std::vector<std::string>& full_rows);

// The drop-down's frame in screen pixels: its left edge at the anchor's right edge, its top at the anchor's
// bottom, its right edge at the main window's right edge less a scroll bar, a frame and 6 pixels.
platform::ui::Rect DropDownRect(const platform::ui::Rect& anchor, int window_right, int frame_width, int height);

}  // namespace reader
