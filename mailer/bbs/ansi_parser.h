#pragma once
// The ANSI terminal parser of the BBS: text files may carry escape sequences for the caller's terminal, and this
// parser recognises them character by character and turns them into a few terminal operations carried out by
// a callback that the owner registers per port (the BBS draws them on its console). It also answers a cursor
// position request on the caller's line. One state per port; one of them is the current one. Used by the BBS
// thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "mailer/bbs/bbs_session_state.h"
#include "platform/serial/com_port.h"

namespace mailer {

// A cursor position: column first, then row, both from 1.
struct AnsiPosition
{
    std::int16_t column = 1;
    std::int16_t row = 1;
};

// The operations of the callback; value is the colour code of SetColour, and for Unsupported the position
// argument is unused while text holds the sequence.
enum class AnsiOperation : int {
    GetCursor = 1,    // into the position
    SetCursor = 2,    // from the position
    Clamp = 3,        // the position into the screen
    ClearScreen = 4,  // and the cursor home
    ClearToEnd = 5,   // of the line, from the cursor
    SetColour = 6,    // one ANSI colour code
    Unsupported = 7,  // a sequence the parser does not know
};

// (port, operation, value, position, unsupported sequence text) -> ignored by the parser.
using AnsiCallback = std::function<int(platform::serial::Port port, AnsiOperation operation, int value,
                                       AnsiPosition& position, const std::string& sequence)>;

// The parser states.
enum class AnsiParse : std::uint8_t {
    Idle = 1,      // text; ESC starts a sequence
    AfterEsc = 2,  // '[' opens the parameters
    Inside = 3,    // digits and ';' until the final character
};

// One port's terminal, owned by the code that registers it.
struct AnsiTerminalState
{
    AnsiCallback callback;
    std::string parameters;  // digits and ';', up to 19 characters
    AnsiParse parse = AnsiParse::Idle;
    bool position_reported = false;
    AnsiPosition reported;  // from a cursor position report ESC [ row ; column R
    AnsiPosition saved;     // ESC [ s
};

// The longest parameter text; a sequence that goes on beyond it is dropped as unsupported.
constexpr std::size_t kAnsiMaxParameters = 19;

// `AnsiRegisterTerminal`: puts the state under the port (a port other than the local one must be open), empties
// its parameters and makes it idle; false for a closed port and for a state without callback.
bool AnsiRegisterTerminal(platform::serial::Port port, AnsiTerminalState* state);
// `AnsiFeedChar`: with select, the port's state becomes the current one and nothing is parsed (false). Else the
// character goes to the current state: true when it is text to show, false when it belongs to a sequence or
// nothing is registered.
bool AnsiFeedChar(platform::serial::Port port, std::uint8_t character, bool select);
// Forgets every registered state (the owner's states are about to go).
void AnsiForgetTerminals();

}  // namespace mailer
