#pragma once
// The BBS terminal: every character a session shows or reads passes here. Output goes to the caller over the
// line and to the console at once; the BBS's own colour and control codes become ANSI sequences for the caller
// and attributes on the console; "~" macros fill in the user's fields in texts written one character at a
// time. The session clock and all pauses run on the terminal's clock: the line's own for a caller (so tests on
// the in-process pair pass time at once), the steady clock for the local session.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "mailer/bbs/bbs_console.h"
#include "mailer/bbs/bbs_session_state.h"
#include "platform/serial/com_port.h"

namespace mailer {

// Output modes of a write.
enum class BbsMode : int {
    CallerOnly = 0,
    Both = 1,
    ConsoleOnly = 2,
};

// Time as the session sees it.
class BbsClock
{
public:
    virtual ~BbsClock() = default;
    virtual std::int64_t NowMs() = 0;
    // A pause that runs its whole time.
    virtual void Pause(int milliseconds) = 0;
    // A wait for input: it may end early once a console key is there.
    virtual void Idle(int milliseconds) = 0;
    // The wall clock, for dates.
    virtual std::time_t Now() = 0;
};

// The clock of a session on the port: the line's clock for a caller, the steady clock for the local session
// (whose idle waits end at a console key).
class PortClock final : public BbsClock
{
public:
    PortClock(platform::serial::Port port, BbsConsole& console) : m_port(port), m_console(console) {}
    std::int64_t NowMs() override;
    void Pause(int milliseconds) override;
    void Idle(int milliseconds) override;
    std::time_t Now() override;

private:
    platform::serial::Port m_port;
    BbsConsole& m_console;
};

// Colour codes: a PC colour digit of "^[F" as the ANSI setting (second code first, -1 for none) and a
// background digit of "^[B".
struct AnsiColour
{
    int code = 0;
    int second = -1;
};
AnsiColour ForegroundOfDigit(int digit);  // 0 to 15
AnsiColour BackgroundOfDigit(int digit);  // 0 to 7

class BbsTerminal
{
public:
    BbsTerminal(platform::serial::Port port, BbsConsole& console, BbsSessionState& state, BbsClock& clock);

    platform::serial::Port Port() const { return m_port; }
    bool Local() const;  // the local session: nothing is sent or read on a port
    BbsConsole& Console() { return m_console; }
    BbsSessionState& State() { return m_state; }
    BbsClock& Clock() { return m_clock; }
    bool Aborted() const;
    void Abort();

    // `BbsOutput`: a text of more than one character with its codes, a single one with the macros; the length
    // written, 0 when the line dropped (the abort flag is then set).
    int Output(std::string_view text, BbsMode mode = BbsMode::Both);
    // One character with the "~" macros.
    int OutputChar(char c, BbsMode mode = BbsMode::Both);
    // Bytes as they are, without codes or macros.
    bool Raw(std::string_view bytes, BbsMode mode);
    // `BbsSetColour`: only with the session's ANSI flag; the console in modes 1 and 2, the caller in 0 and 1.
    void SetColour(int code, int second = -1, BbsMode mode = BbsMode::Both);
    void ResetColour();  // ANSI 0: grey on black
    // `BbsNewLines`: bright white on black, then n times "\n\r".
    void NewLines(int n);
    // `BbsGotoXY`, from 1.
    void GotoXY(int column, int row);
    // `BbsClearScreen`: the whole screen, or the rest of the cursor's line.
    void ClearScreen(bool whole = true);
    // A text in the program's ANSI code page, shown as OEM.
    int OutputAnsi(std::string_view ansi, BbsMode mode = BbsMode::Both);
    // The line is still there (carrier, or the ISDN data connection); a drop sets the abort flag.
    bool LineUp();

    // Hooks of the codes that reach into the session (text files, the title); set by the session.
    std::function<void(const std::string& name)> show_file;
    std::function<void()> update_title;
    std::function<void()> wait_key;  // "^R": until a key comes

    // The key source of the last key and the macro flag belong to the terminal.
    BbsKeySource key_source = BbsKeySource::None;
    std::int64_t clock_stamp = -1;  // seconds of the last clock step, -1 before the first

private:
    void Code(std::string_view text, std::size_t& i, BbsMode mode);
    void Macro(char c, BbsMode mode);
    bool ToCaller(BbsMode mode) const { return mode != BbsMode::ConsoleOnly && !Local(); }
    static bool ToConsole(BbsMode mode) { return mode != BbsMode::CallerOnly; }

    platform::serial::Port m_port;
    BbsConsole& m_console;
    BbsSessionState& m_state;
    BbsClock& m_clock;
    bool m_macro = false;
};

// The OEM code page of the station.
std::string ToOem(std::string_view ansi);

}  // namespace mailer
