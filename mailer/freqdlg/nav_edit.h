#pragma once
// CNavEdit: the viewer edit of the file-list dialog, whose navigation keys move the list instead of the caret:
// PgUp half a page up, PgDn half a page down, End the last page, Home the first, Up and Down one line.

#include "platform/ui/input.h"

namespace mailer {

class NavTarget
{
public:
    virtual ~NavTarget() = default;
    virtual void LineUp() = 0;
    virtual void LineDown() = 0;
    virtual void PageUp() = 0;
    virtual void PageDown() = 0;
    virtual void ScrollToTop() = 0;
    virtual void ScrollToEnd() = 0;
};

class CNavEdit
{
public:
    CNavEdit(int control_id, NavTarget& target) : m_id(control_id), m_target(target) {}
    // true when the key was one of the edit's navigation keys (pressed while it has the focus) and was handled.
    bool OnKeyDown(const platform::ui::KeyEvent& event);

private:
    int m_id;
    NavTarget& m_target;
};

}  // namespace mailer
