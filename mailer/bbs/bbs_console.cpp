#include "mailer/bbs/bbs_console.h"

#include <algorithm>
#include <chrono>

namespace mailer {

namespace {

// PC colour numbers in ANSI colour order: black, red, green, brown, blue, magenta, cyan, grey.
constexpr std::uint16_t kPcColourOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::size_t At(int column, int row)
{
    return static_cast<std::size_t>(row) * kConsoleColumns + static_cast<std::size_t>(column);
}

}  // namespace

std::uint16_t ApplyAnsiColour(std::uint16_t attribute, int code)
{
    if (code == 0)
        return static_cast<std::uint16_t>((attribute & ~0xFFu) | kConsoleGreyOnBlack);
    if (code == 1)
        return static_cast<std::uint16_t>(attribute | 0x08);
    if (code == 2)
        return static_cast<std::uint16_t>(attribute & ~0x08u);
    if (code >= 30 && code <= 37)
        return static_cast<std::uint16_t>((attribute & ~0x07u) | kPcColourOfAnsi[code - 30]);
    if (code >= 40 && code <= 47)
        return static_cast<std::uint16_t>((attribute & ~0x70u) | (kPcColourOfAnsi[code - 40] << 4));
    return attribute;
}

BbsConsole::BbsConsole() : m_cells(static_cast<std::size_t>(kConsoleColumns) * kConsoleRows) {}

void BbsConsole::LineFeedLocked()
{
    if (m_row < kConsoleRows - 1) {
        ++m_row;
        return;
    }
    std::move(m_cells.begin() + kConsoleColumns, m_cells.end(), m_cells.begin());
    std::fill(m_cells.end() - kConsoleColumns, m_cells.end(), ConsoleCell{' ', m_attribute});
}

void BbsConsole::PutLocked(std::uint8_t ch)
{
    switch (ch) {
    case '\r':
        m_column = 0;
        m_wrap_pending = false;
        return;
    case '\n':
        LineFeedLocked();
        m_wrap_pending = false;
        return;
    case '\b':
        if (m_column > 0)
            --m_column;
        m_wrap_pending = false;
        return;
    case '\t':
        m_column = std::min(kConsoleColumns - 1, (m_column / 8 + 1) * 8);
        m_wrap_pending = false;
        return;
    default: break;
    }
    if (ch < 0x20 || ch == 0x7F)
        return;  // other control characters show nothing
    if (m_wrap_pending) {
        m_column = 0;
        LineFeedLocked();
        m_wrap_pending = false;
    }
    m_cells[At(m_column, m_row)] = ConsoleCell{ch, m_attribute};
    if (m_column < kConsoleColumns - 1)
        ++m_column;
    else
        m_wrap_pending = true;
}

void BbsConsole::Write(std::string_view oem)
{
    {
        std::lock_guard guard(m_lock);
        for (char c : oem)
            PutLocked(static_cast<std::uint8_t>(c));
    }
    Changed();
}

void BbsConsole::SetAttribute(std::uint16_t attribute)
{
    std::lock_guard guard(m_lock);
    m_attribute = attribute;
}

std::uint16_t BbsConsole::Attribute() const
{
    std::lock_guard guard(m_lock);
    return m_attribute;
}

void BbsConsole::GetCursor(int& column, int& row) const
{
    std::lock_guard guard(m_lock);
    column = m_column;
    row = m_row;
}

void BbsConsole::SetCursor(int column, int row)
{
    {
        std::lock_guard guard(m_lock);
        column = std::clamp(column, 0, kConsoleColumns - 1);
        row = std::clamp(row, 0, kConsoleRows - 1);
        // Put back where it is (an escape sequence that moves nothing), a character in column 80 still
        // wraps at the next one.
        if (column != m_column || row != m_row)
            m_wrap_pending = false;
        m_column = column;
        m_row = row;
    }
    Changed();
}

void BbsConsole::Clear()
{
    {
        std::lock_guard guard(m_lock);
        std::fill(m_cells.begin(), m_cells.end(), ConsoleCell{});
        m_column = m_row = 0;
        m_wrap_pending = false;
    }
    Changed();
}

void BbsConsole::ClearToEnd()
{
    {
        std::lock_guard guard(m_lock);
        for (int c = m_column; c < kConsoleColumns; ++c)
            m_cells[At(c, m_row)].ch = ' ';
    }
    Changed();
}

void BbsConsole::SetTitle(std::string_view oem)
{
    {
        std::lock_guard guard(m_lock);
        m_title.assign(oem);
    }
    Changed();
}

std::string BbsConsole::Title() const
{
    std::lock_guard guard(m_lock);
    return m_title;
}

void BbsConsole::PushKey(const ConsoleKey& key)
{
    {
        std::lock_guard guard(m_lock);
        m_keys.push_back(key);
    }
    m_input.notify_all();
}

bool BbsConsole::WaitKey(ConsoleKey& out, int timeout_ms)
{
    std::unique_lock guard(m_lock);
    if (m_keys.empty() && timeout_ms > 0)
        m_input.wait_for(guard, std::chrono::milliseconds(timeout_ms), [&] { return !m_keys.empty() || m_closed; });
    if (m_keys.empty())
        return false;
    out = m_keys.front();
    m_keys.pop_front();
    return true;
}

void BbsConsole::WaitInput(int timeout_ms)
{
    std::unique_lock guard(m_lock);
    if (timeout_ms > 0)
        m_input.wait_for(guard, std::chrono::milliseconds(timeout_ms), [&] { return !m_keys.empty() || m_closed; });
}

void BbsConsole::Close()
{
    {
        std::lock_guard guard(m_lock);
        m_closed = true;
    }
    m_input.notify_all();
}

bool BbsConsole::Closed() const
{
    std::lock_guard guard(m_lock);
    return m_closed;
}

ConsoleCell BbsConsole::Cell(int column, int row) const
{
    std::lock_guard guard(m_lock);
    if (column < 0 || column >= kConsoleColumns || row < 0 || row >= kConsoleRows)
        return ConsoleCell{};
    return m_cells[At(column, row)];
}

std::vector<ConsoleCell> BbsConsole::Cells() const
{
    std::lock_guard guard(m_lock);
    return m_cells;
}

std::string BbsConsole::RowText(int row) const
{
    std::lock_guard guard(m_lock);
    std::string text;
    if (row < 0 || row >= kConsoleRows)
        return text;
    for (int c = 0; c < kConsoleColumns; ++c)
        text += static_cast<char>(m_cells[At(c, row)].ch);
    return text;
}

void BbsConsole::SetChangeHook(std::function<void()> hook)
{
    std::lock_guard guard(m_lock);
    m_hook = std::move(hook);
}

void BbsConsole::Changed()
{
    std::function<void()> hook;
    {
        std::lock_guard guard(m_lock);
        hook = m_hook;
    }
    if (hook)
        hook();
}

}  // namespace mailer
