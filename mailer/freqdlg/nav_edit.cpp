#include "mailer/freqdlg/nav_edit.h"

namespace mailer {

namespace key = platform::ui::key;

bool CNavEdit::OnKeyDown(const platform::ui::KeyEvent& event)
{
    if (!event.down || event.control_id != m_id || event.mods != 0)
        return false;
    switch (event.key) {
    case key::PageUp: m_target.PageUp(); return true;
    case key::PageDown: m_target.PageDown(); return true;
    case key::End: m_target.ScrollToEnd(); return true;
    case key::Home: m_target.ScrollToTop(); return true;
    case key::Up: m_target.LineUp(); return true;
    case key::Down: m_target.LineDown(); return true;
    default: return false;
    }
}

}  // namespace mailer
