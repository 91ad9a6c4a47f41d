#include "mailer/bbs/bbs_terminal.h"

#include <cstdio>

#include "core/config/tab_fields.h"
#include "platform/serial/isdn.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr int kWriteTimeoutMs = 5000;

// PC colour digit -> ANSI colour number (black, blue, green, cyan, red, magenta, brown, grey).
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string ToOem(std::string_view ansi)
{
    return platform::win::AnsiToOem(ansi);
}

AnsiColour ForegroundOfDigit(int digit)
{
    return AnsiColour{30 + kAnsiOfPc[digit & 7], digit >= 8 ? 1 : 0};
}

AnsiColour BackgroundOfDigit(int digit)
{
    return AnsiColour{40 + kAnsiOfPc[digit & 7], -1};
}

std::int64_t PortClock::NowMs()
{
    if (m_port == kBbsLocalPort)
        return static_cast<std::int64_t>(platform::win::TickCount64());
    return ps::ComClockMs(m_port);
}

void PortClock::Pause(int milliseconds)
{
    if (m_port == kBbsLocalPort)
        platform::win::SleepMs(static_cast<std::uint32_t>(milliseconds));
    else
        ps::ComSleep(m_port, milliseconds);
}

void PortClock::Idle(int milliseconds)
{
    if (m_port == kBbsLocalPort)
        m_console.WaitInput(milliseconds);
    else
        ps::ComSleep(m_port, milliseconds);
}

std::time_t PortClock::Now()
{
    return platform::win::NowSeconds();
}

BbsTerminal::BbsTerminal(ps::Port port, BbsConsole& console, BbsSessionState& state, BbsClock& clock)
    : m_port(port), m_console(console), m_state(state), m_clock(clock)
{
}

bool BbsTerminal::Local() const
{
    return m_port == kBbsLocalPort;
}

bool BbsTerminal::Aborted() const
{
    return m_state.abort.load() || m_console.Closed();
}

void BbsTerminal::Abort()
{
    m_state.abort.store(true);
}

bool BbsTerminal::LineUp()
{
    if (Local())
        return true;
    const bool up = m_port == ps::kIsdnPort ? ps::IsdnConnected() != 0 : ps::ComCarrier(m_port);
    if (!up)
        Abort();
    return up;
}

bool BbsTerminal::Raw(std::string_view bytes, BbsMode mode)
{
    if (bytes.empty())
        return true;
    if (ToConsole(mode))
        m_console.Write(bytes);
    if (!ToCaller(mode))
        return true;
    if (bytes.size() == 1)
        return ps::ComWriteByteTimeout(m_port, static_cast<std::uint8_t>(bytes[0]), kWriteTimeoutMs);
    // Writes that time out are not retried: the count tells.
    return ps::ComWriteBlock(m_port, bytes.data(), bytes.size(), kWriteTimeoutMs) == bytes.size();
}

void BbsTerminal::SetColour(int code, int second, BbsMode mode)
{
    if (!m_state.ansi)
        return;
    if (ToConsole(mode)) {
        std::uint16_t attribute = m_console.Attribute();
        if (second >= 0)
            attribute = ApplyAnsiColour(attribute, second);
        m_console.SetAttribute(ApplyAnsiColour(attribute, code));
    }
    if (ToCaller(mode)) {
        char text[24];
        if (second >= 0)
            std::snprintf(text, sizeof text, "\x1b[%d;%dm", second, code);
        else
            std::snprintf(text, sizeof text, "\x1b[%dm", code);
        (void)Raw(text, BbsMode::CallerOnly);
    }
}

void BbsTerminal::ResetColour()
{
    SetColour(0);
}

void BbsTerminal::NewLines(int n)
{
    SetColour(40);
    SetColour(1, 37);
    for (int i = 0; i < n && !Aborted(); ++i)
        (void)Raw("\n\r", BbsMode::Both);
}

void BbsTerminal::GotoXY(int column, int row)
{
    m_console.SetCursor(column - 1, row - 1);
    char text[24];
    std::snprintf(text, sizeof text, "\x1b[%d;%dH", row, column);
    (void)Raw(text, BbsMode::CallerOnly);
}

void BbsTerminal::ClearScreen(bool whole)
{
    if (whole) {
        m_console.Clear();
        // A terminal of today leaves the cursor where it was at ESC [2J; the home sequence puts it where an
        // ANSI.SYS screen has it.
        (void)Raw("\x1b[2J\x1b[H", BbsMode::CallerOnly);
    } else {
        m_console.ClearToEnd();
        (void)Raw("\x1b[K", BbsMode::CallerOnly);
    }
}

int BbsTerminal::OutputAnsi(std::string_view ansi, BbsMode mode)
{
    return Output(ToOem(ansi), mode);
}

void BbsTerminal::Macro(char c, BbsMode mode)
{
    const BbsSessionUser& u = m_state.user;
    switch (c) {
    case '#': (void)Raw(std::to_string(u.seconds_left / 60), mode); break;
    case 'F': (void)Raw(u.modem, mode); break;
    case 'L': (void)Raw(u.language, mode); break;
    case 'N': (void)Raw(u.full_name, mode); break;
    case 'P': (void)Raw(u.telephone, mode); break;
    case 'S': (void)Raw(u.street, mode); break;
    case 'T': (void)Raw(u.town, mode); break;
    default: (void)Raw(std::string{'~', c}, mode); break;
    }
}

int BbsTerminal::OutputChar(char c, BbsMode mode)
{
    if (!LineUp())
        return 0;
    if (m_macro) {
        m_macro = false;
        Macro(c, mode);
        return 1;
    }
    if (c == '~') {
        m_macro = true;
        return 1;
    }
    (void)Raw(std::string_view(&c, 1), mode);
    return 1;
}

// One code at text[i] == '^'; i ends on the code's last character.
void BbsTerminal::Code(std::string_view text, std::size_t& i, BbsMode mode)
{
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    const char c = at(i + 1);
    if (c == '[') {
        const char kind = Upper(at(i + 2));
        const char digit = at(i + 3);
        i = std::min(i + 3, text.size() - 1);
        const int value = HexDigit(digit);
        if (kind == 'C' && Upper(digit) == 'S') {
            if (ToConsole(mode))
                m_console.Clear();
        } else if ((kind == 'F' || kind == 'C') && value >= 0) {
            const AnsiColour colour = ForegroundOfDigit(value);
            SetColour(colour.code, colour.second, mode);
        } else if (kind == 'B' && value >= 0 && value <= 7) {
            SetColour(BackgroundOfDigit(value).code, -1, mode);
        }
        return;  // any other code is dropped with its two characters
    }
    if (c == '\0') {
        i = text.size() - 1;  // a '^' at the end shows nothing
        return;
    }
    ++i;
    switch (c) {
    case 'M': (void)Raw("\n\r", mode); break;
    case '$': {
        std::string description;
        (void)core::GetField(m_state.file_area, 1, description);
        (void)Raw(description, mode);
        break;
    }
    case '#': (void)Raw(std::to_string(m_state.user.seconds_left / 60), mode); break;
    case 'R':
        if (wait_key)
            wait_key();
        break;
    case 'D': m_clock.Pause(1000); break;
    case '@': {
        const std::size_t end = text.find('@', i + 1);
        const std::string name(
            text.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
        i = end == std::string_view::npos ? text.size() - 1 : end;
        if (show_file)
            show_file(name);
        break;
    }
    default: (void)Raw(std::string_view(&text[i], 1), mode); break;  // the '^' is dropped
    }
}

int BbsTerminal::Output(std::string_view text, BbsMode mode)
{
    if (text.size() == 1)
        return OutputChar(text[0], mode);
    std::size_t run = 0;  // start of the plain characters not yet written
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '^')
            continue;
        if (!LineUp())
            return 0;
        (void)Raw(text.substr(run, i - run), mode);
        Code(text, i, mode);
        run = i + 1;
        if (Aborted())
            return 0;
    }
    if (!LineUp())
        return 0;
    if (run < text.size())
        (void)Raw(text.substr(run), mode);
    return static_cast<int>(text.size());
}

}  // namespace mailer
