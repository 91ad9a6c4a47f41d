#pragma once
// Rules of the main window's 250 ms timer that are plain values: the mail counter text and the Scroll Lock
// schedule.

#include <string>

namespace reader {

// The mail counter of field 1656 with n lines in the subject list, the selected line s (counted from 1) and
// the area's unread count u: "%d/%d" (s, n), "%d/%d(%d)" (s, n, u) with unread mails, "(%d)" (u) for an empty
// list with unread mails, else empty; the BBS area shows the line count alone.
std::string FormatMailCounter(int lines, int selected, int unread, bool bbs_area);

// The Scroll Lock light: every 20th tick (5 s) the mail-waiting flag is taken afresh, and on every even tick
// the light is set from it. With the light switched off by the user's setting the flag stays clear.
class ScrollLockSchedule
{
public:
    // One tick. light_on: the light should tell of waiting mail; mail_waiting is asked only when needed.
    // Returns true on the ticks that set the light; `on` is then the state to set.
    template <class MailWaiting> bool Tick(bool light_on, MailWaiting&& mail_waiting, bool& on)
    {
        if (++m_ticks >= 20) {
            m_ticks = 0;
            m_waiting = light_on && mail_waiting();
        }
        if (m_ticks % 2 != 0)
            return false;
        on = m_waiting;
        return true;
    }

private:
    int m_ticks = 0;
    bool m_waiting = false;
};

}  // namespace reader
