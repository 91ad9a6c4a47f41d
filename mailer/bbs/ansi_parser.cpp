#include "mailer/bbs/ansi_parser.h"

#include <array>
#include <string_view>

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr std::uint8_t kEsc = 27;

std::array<AnsiTerminalState*, ps::kPortCount> g_ports{};
AnsiTerminalState* g_current = nullptr;

// Parameter n (from 0) of the text: at most its first two characters read as a decimal number; -1 when the
// text has no such parameter or it holds no digit.
int Parameter(std::string_view text, int n)
{
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t semicolon = text.find(';', start);
        if (semicolon == std::string_view::npos)
            return -1;
        start = semicolon + 1;
    }
    int value = -1;
    for (std::size_t i = start; i < text.size() && i < start + 2 && text[i] != ';'; ++i)
        value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
    return value;
}

// A count or coordinate: missing or zero counts as 1.
int CountParameter(std::string_view text, int n)
{
    const int value = Parameter(text, n);
    return value <= 0 ? 1 : value;
}

int Call(ps::Port port, AnsiTerminalState& s, AnsiOperation op, int value, AnsiPosition& pos,
         const std::string& sequence = {})
{
    return s.callback ? s.callback(port, op, value, pos, sequence) : 0;
}

void Reset(AnsiTerminalState& s)
{
    s.parameters.clear();
    s.parse = AnsiParse::Idle;
}

std::int16_t Clip16(int value)
{
    return static_cast<std::int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

void AnswerPosition(ps::Port port, const AnsiPosition& pos)
{
    if (port == kBbsLocalPort)
        return;
    const std::string reply = "\x1b[" + std::to_string(pos.row) + ";" + std::to_string(pos.column) + "R";
    for (char c : reply)
        (void)ps::ComWriteChar(port, c);
}

void Final(ps::Port port, AnsiTerminalState& s, char final)
{
    AnsiPosition pos;
    (void)Call(port, s, AnsiOperation::GetCursor, 0, pos);
    const std::string_view p = s.parameters;
    switch (final) {
    case 'A': pos.row = Clip16(pos.row - CountParameter(p, 0)); break;
    case 'B': pos.row = Clip16(pos.row + CountParameter(p, 0)); break;
    case 'C': pos.column = Clip16(pos.column + CountParameter(p, 0)); break;
    case 'D': pos.column = Clip16(pos.column - CountParameter(p, 0)); break;
    case 'H':
    case 'f':
        pos.row = Clip16(CountParameter(p, 0));
        pos.column = Clip16(CountParameter(p, 1));
        break;
    case 'J':
        (void)Call(port, s, AnsiOperation::ClearScreen, 0, pos);
        (void)Call(port, s, AnsiOperation::GetCursor, 0, pos);
        break;
    case 'K': (void)Call(port, s, AnsiOperation::ClearToEnd, 0, pos); break;
    case 'R':
        s.reported.row = Clip16(CountParameter(p, 0));
        s.reported.column = Clip16(CountParameter(p, 1));
        s.position_reported = true;
        break;
    case 'm': {
        // The first code, then one more for each ';' up to four of them.
        int codes = 1;
        for (char c : p)
            codes += c == ';' ? 1 : 0;
        for (int i = 0; i < codes && i < 5; ++i) {
            const int code = Parameter(p, i);
            (void)Call(port, s, AnsiOperation::SetColour, code < 0 ? 0 : code, pos);
        }
        break;
    }
    case 'n': AnswerPosition(port, pos); break;
    case 's': s.saved = pos; break;
    case 'u': pos = s.saved; break;
    default: (void)Call(port, s, AnsiOperation::Unsupported, 0, pos, s.parameters + final); break;
    }
    (void)Call(port, s, AnsiOperation::Clamp, 0, pos);
    (void)Call(port, s, AnsiOperation::SetCursor, 0, pos);
    Reset(s);
}

}  // namespace

bool AnsiRegisterTerminal(ps::Port port, AnsiTerminalState* state)
{
    if (port < 0 || port >= ps::kPortCount || state == nullptr)
        return false;
    if (port != kBbsLocalPort && !ps::ComPortValid(port))
        return false;
    g_ports[static_cast<std::size_t>(port)] = state;
    Reset(*state);
    if (!state->callback)
        return false;
    state->reported = AnsiPosition{};
    state->position_reported = false;
    return true;
}

bool AnsiFeedChar(ps::Port port, std::uint8_t character, bool select)
{
    if (select) {
        if (port >= 0 && port < ps::kPortCount)
            g_current = g_ports[static_cast<std::size_t>(port)];
        return false;
    }
    if (g_current == nullptr)
        return false;
    AnsiTerminalState& s = *g_current;
    switch (s.parse) {
    case AnsiParse::Idle:
        if (character == kEsc) {
            s.parse = AnsiParse::AfterEsc;
            return false;
        }
        return true;
    case AnsiParse::AfterEsc:
        if (character == '[') {
            s.parse = AnsiParse::Inside;
            return false;
        }
        // Not a sequence: the ESC is dropped and the character shown.
        s.parse = AnsiParse::Idle;
        return true;
    case AnsiParse::Inside:
        if (s.parameters.size() > kAnsiMaxParameters - 1) {
            s.parameters += static_cast<char>(character);
            AnsiPosition unused;
            (void)Call(port, s, AnsiOperation::Unsupported, 0, unused, s.parameters);
            Reset(s);
            return false;
        }
        if ((character >= '0' && character <= '9') || character == ';') {
            s.parameters += static_cast<char>(character);
            return false;
        }
        Final(port, s, static_cast<char>(character));
        return false;
    }
    return false;
}

void AnsiForgetTerminals()
{
    g_ports.fill(nullptr);
    g_current = nullptr;
}

}  // namespace mailer
