#include "mailer/bbs/bbs_show_file.h"

#include <algorithm>

#include "mailer/bbs/bbs_language.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace pw = platform::win;

// The state the BBS registers before each file; it lives for the program.
AnsiTerminalState& FileTerminalState()
{
    static AnsiTerminalState state;
    return state;
}

}  // namespace

int RenderOnConsole(BbsTerminal& t, AnsiOperation operation, int value, AnsiPosition& position)
{
    BbsConsole& console = t.Console();
    switch (operation) {
    case AnsiOperation::GetCursor: {
        int column = 0, row = 0;
        console.GetCursor(column, row);
        position.column = static_cast<std::int16_t>(column + 1);
        position.row = static_cast<std::int16_t>(row + 1);
        break;
    }
    case AnsiOperation::SetCursor: console.SetCursor(position.column - 1, position.row - 1); break;
    case AnsiOperation::Clamp:
        position.row = static_cast<std::int16_t>(std::clamp<int>(position.row, 1, kConsoleRows));
        position.column = static_cast<std::int16_t>(std::clamp<int>(position.column, 1, kConsoleColumns));
        break;
    case AnsiOperation::ClearScreen: console.Clear(); break;
    case AnsiOperation::ClearToEnd: console.ClearToEnd(); break;
    case AnsiOperation::SetColour:
        if (t.State().ansi)
            console.SetAttribute(ApplyAnsiColour(console.Attribute(), value));
        break;
    case AnsiOperation::Unsupported: break;
    }
    return 1;
}

std::string BbsTextFilePath(BbsTerminal& t, std::string_view name, std::string* tried)
{
    const std::string base = BbsDirectory(t.State().language, "FILEDIRECTORY") + std::string(name);
    const std::string preferred = base + (t.State().ansi ? ".ANS" : ".ASC");
    const std::string other = base + (t.State().ansi ? ".ASC" : ".ANS");
    if (tried)
        *tried = preferred;
    if (pw::IsFile(preferred))
        return preferred;
    return pw::IsFile(other) ? other : std::string();
}

void BbsShowFile(BbsTerminal& t, std::string_view name)
{
    std::string tried;
    const std::string path = BbsTextFilePath(t, name, &tried);
    std::string bytes;
    if (path.empty() || pw::ReadWholeFile(path, bytes, kBbsTextFileMax) != pw::FileError::None) {
        (void)t.Raw("\r\n>> Cannot find file " + (path.empty() ? tried : path) + " <<\n", BbsMode::Both);
        return;
    }
    AnsiTerminalState& state = FileTerminalState();
    state.callback = [&t](platform::serial::Port, AnsiOperation op, int value, AnsiPosition& pos, const std::string&) {
        return RenderOnConsole(t, op, value, pos);
    };
    (void)AnsiRegisterTerminal(t.Port(), &state);
    (void)AnsiFeedChar(t.Port(), 0, true);
    for (char c : bytes) {
        if (t.Aborted() || !t.LineUp()) {
            t.Abort();
            break;
        }
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == '\r' || byte == '\n') {
            (void)t.Raw(std::string_view(&c, 1), BbsMode::Both);
        } else if (AnsiFeedChar(t.Port(), byte, false)) {
            if (byte != 0)
                (void)t.OutputChar(c, BbsMode::Both);
        } else if (t.State().ansi) {
            (void)t.Raw(std::string_view(&c, 1), BbsMode::CallerOnly);
        }
    }
    // The state's callback refers to this session only.
    state.callback = nullptr;
}

}  // namespace mailer
