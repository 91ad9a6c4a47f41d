#pragma once
// The BBS console: the sysop's 80 x 25 screen of characters and colour attributes on which a session shows
// everything the caller sees, its title, and the keys typed on it. The session thread writes and reads keys;
// the console window paints a copy of the cells and puts its keys in; tests read the cells. Every call locks.
//
// Attributes are the PC text attribute: foreground in bits 0 to 2, intensity in bit 3, background in bits 4
// to 6. Output follows a terminal, so that the sysop sees the caller's screen: CR to column 1, LF one row down
// (scrolling at the bottom), BS one column left, TAB to the next multiple of 8, and a character written in
// column 80 wraps only when the next one comes.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

constexpr int kConsoleColumns = 80;
constexpr int kConsoleRows = 25;
constexpr std::uint16_t kConsoleGreyOnBlack = 0x07;

struct ConsoleCell
{
    std::uint8_t ch = ' ';  // OEM byte
    std::uint16_t attribute = kConsoleGreyOnBlack;
    bool operator==(const ConsoleCell&) const = default;
};

// Scan codes of the keys the session acts on.
constexpr int kScanUp = 0x48;
constexpr int kScanDown = 0x50;
constexpr int kScanC = 0x2E;
constexpr int kScanH = 0x23;

// One key pressed on the console.
struct ConsoleKey
{
    int scan = 0;         // the PC scan code; 0 for an event that is no key
    std::uint8_t ch = 0;  // its character (OEM), 0 for a key without one
    bool alt = false;     // left or right Alt held
};

// The PC console's colour setting by one ANSI colour code: 0 grey on black (bits above the colours kept),
// 1 intensity on, 2 off, 30 to 37 foreground, 40 to 47 background (ANSI colour order: black, red, green, brown,
// blue, magenta, cyan, grey); any other code changes nothing.
std::uint16_t ApplyAnsiColour(std::uint16_t attribute, int code);

class BbsConsole
{
public:
    BbsConsole();

    // ---- output (the session thread)
    void Write(std::string_view oem);
    void SetAttribute(std::uint16_t attribute);
    std::uint16_t Attribute() const;
    // The cursor from 0, 0 (column, row).
    void GetCursor(int& column, int& row) const;
    void SetCursor(int column, int row);  // kept inside the screen
    // Blanks in grey on black and the cursor home; the attribute for new text stays.
    void Clear();
    // Blanks from the cursor to column 80; the cells keep their attributes.
    void ClearToEnd();
    void SetTitle(std::string_view oem);
    std::string Title() const;

    // ---- input: keys come from the window (or a test); the close box is the close event
    void PushKey(const ConsoleKey& key);
    // The next key, waiting up to the time for one; false when none came.
    bool WaitKey(ConsoleKey& out, int timeout_ms);
    // Waits up to the time, or until a key or the close event comes.
    void WaitInput(int timeout_ms);
    void Close();
    bool Closed() const;

    // ---- reading
    ConsoleCell Cell(int column, int row) const;
    std::vector<ConsoleCell> Cells() const;  // row by row
    std::string RowText(int row) const;      // the 80 characters of a row
    // Called (on the writing thread, outside the lock) after each change of cells, cursor or title.
    void SetChangeHook(std::function<void()> hook);

private:
    void PutLocked(std::uint8_t ch);
    void LineFeedLocked();
    void Changed();

    mutable std::mutex m_lock;
    std::condition_variable m_input;
    std::vector<ConsoleCell> m_cells;
    int m_column = 0;
    int m_row = 0;
    bool m_wrap_pending = false;  // a character went into column 80
    std::uint16_t m_attribute = kConsoleGreyOnBlack;
    std::string m_title;
    std::deque<ConsoleKey> m_keys;
    bool m_closed = false;
    std::function<void()> m_hook;
};

}  // namespace mailer
