#pragma once
// A splitter of a dialog, by id: a thin horizontal bar between two panes, the control just before it in the
// template (above) and the one just after it (below). Moving the bar gives the height one pane loses to the
// other; each pane keeps at least the minimum height. When the window's client area changes, the panes and the
// bar follow its width and the pane below keeps its distance to the bottom edge.

#include "platform/ui/geometry.h"

namespace platform::ui {

class Dialog;

class Splitter
{
public:
    Splitter(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}

    // The height of the pane above, in pixels.
    int Position() const;
    // Moves the bar so that the pane above gets this height, kept within the minimums of both panes.
    void SetPosition(int height);
    // The least height of each pane, in pixels; the bar moves at once when a pane has less.
    void SetMinimum(int pixels);
    int Minimum() const;

private:
    Dialog& m_dialog;
    int m_id;
};

// The dialog's client area changed from `old_client` to `client`: every splitter's panes follow.
void FitSplitters(Dialog& dialog, Size old_client, Size client);

}  // namespace platform::ui
