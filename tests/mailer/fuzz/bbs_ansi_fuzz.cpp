// Fuzz entry of the BBS's ANSI parser: any bytes fed one at a time, the operations drawn on a console as a
// text file shows them. The cursor never leaves the screen and the parameters never grow past their bound.
// With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise main() runs it over seeds and a fixed
// number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "mailer/bbs/ansi_parser.h"
#include "mailer/bbs/bbs_console.h"
#include "mailer/bbs/bbs_show_file.h"
#include "mailer/bbs/bbs_terminal.h"
#include "tests/mailer/fuzz/bbs_fuzz_driver.h"

namespace {

class StillClock final : public mailer::BbsClock
{
public:
    std::int64_t NowMs() override { return 0; }
    void Pause(int) override {}
    void Idle(int) override {}
    std::time_t Now() override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mailer::BbsConsole console;
    mailer::BbsSessionState state;
    StillClock clock;
    mailer::BbsTerminal t(mailer::kBbsLocalPort, console, state, clock);
    mailer::AnsiTerminalState terminal;
    terminal.callback = [&t](platform::serial::Port, mailer::AnsiOperation op, int value, mailer::AnsiPosition& pos,
                             const std::string&) { return mailer::RenderOnConsole(t, op, value, pos); };
    if (!mailer::AnsiRegisterTerminal(mailer::kBbsLocalPort, &terminal))
        std::abort();
    (void)mailer::AnsiFeedChar(mailer::kBbsLocalPort, 0, true);
    for (std::size_t i = 0; i < size; ++i) {
        if (mailer::AnsiFeedChar(mailer::kBbsLocalPort, data[i], false) && data[i] != 0)
            console.Write(std::string(1, static_cast<char>(data[i])));
        int column = 0, row = 0;
        console.GetCursor(column, row);
        if (column < 0 || column >= mailer::kConsoleColumns || row < 0 || row >= mailer::kConsoleRows)
            std::abort();
        if (terminal.parameters.size() > mailer::kAnsiMaxParameters)
            std::abort();
    }
    mailer::AnsiForgetTerminals();
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const std::vector<std::string> texts = {
        "\x1b[0;1;37;40m\x1b[2J\x1b[1;1H\r\n\x1b[1;33;44m  \xc9\xcd\xcd\xbb\x1b[0m\r\n",
        "\x1b[100;5HZ\x1b[99;99HQ\x1b[s\x1b[5A\x1b[3D\x1b[u\x1b[K\x1b[J",
        "\x1b[6n\x1b[12;40R\x1bXy\x1b[31;1;1;1;1;1;1;1;11mR\x1b[;;;;m\x1b[9999;9999f",
        "plain text ~N with ^[FE codes\r\n\x1b[",
    };
    return bbsfuzz::RunDriver(argc, argv, texts, LLVMFuzzerTestOneInput);
}
#endif
