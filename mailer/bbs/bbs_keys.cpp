#include "mailer/bbs/bbs_keys.h"

#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "mailer/bbs/bbs_language.h"
#include "platform/serial/isdn.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr int kIdleMs = 50;
constexpr int kSequenceByteMs = 100;
constexpr std::uint8_t kEsc = 27;

bool Contains(const std::string& set, int key)
{
    return key > 0 && set.find(static_cast<char>(key)) != std::string::npos;
}

// Step 1 and 2 of a key poll; false when the session must end.
bool ClockStep(BbsTerminal& t)
{
    BbsSessionState& s = t.State();
    const std::int64_t now = t.Clock().NowMs() / 1000;
    if (t.clock_stamp < 0) {
        t.clock_stamp = now;
        return true;
    }
    if (now == t.clock_stamp)
        return true;
    s.user.seconds_left -= static_cast<int>(now - t.clock_stamp);
    t.clock_stamp = now;
    if (s.user.seconds_left % 60 == 0 && t.update_title)
        t.update_title();
    if (!s.time_warned && s.user.seconds_left < kBbsWarnSeconds) {
        s.time_warned = true;
        t.NewLines(1);
        (void)t.Output(BbsText(t, "TIMEOUTWARN"));
        t.Clock().Pause(3000);
    }
    if (s.user.seconds_left < 0) {
        t.NewLines(1);
        (void)t.Output(BbsText(t, "TIMEOUT"));
        t.Clock().Pause(3000);
        t.Abort();
        return false;
    }
    if (!t.Local()) {
        if (t.Port() == ps::kIsdnPort && ps::IsdnConnected() == 0) {
            t.Abort();
            core::MailerLogLine(core::LangText2("User dropped ISDN DATA-B3", "Сброс оператором ISDN DATA-B3"));
            return false;
        }
        if (t.Port() != ps::kIsdnPort && !ps::ComCarrier(t.Port())) {
            t.Abort();
            core::MailerLogLine(core::LangText2("User dropped CARRIER", "Сброс несущей оператором"));
            return false;
        }
    }
    return true;
}

// A key of the console; -1 when there was none.
int ConsoleKeyOf(BbsTerminal& t)
{
    ConsoleKey key;
    while (t.Console().WaitKey(key, 0)) {
        if (key.scan == 0)
            continue;  // no key press: read and dropped
        BbsSessionState& s = t.State();
        t.key_source = BbsKeySource::Console;
        if (key.alt && (key.scan == kScanC || key.ch == 'c' || key.ch == 'C')) {
            s.chat_request.store(true);
            return 0;
        }
        if (key.alt && (key.scan == kScanH || key.ch == 'h' || key.ch == 'H')) {
            t.Abort();
            return 0;
        }
        if (key.scan == kScanUp || key.scan == kScanDown) {
            s.user.seconds_left += key.scan == kScanUp ? kBbsSysopTimeStepSeconds : -kBbsSysopTimeStepSeconds;
            if (s.user.seconds_left < 0)
                s.user.seconds_left = 0;
            if (t.update_title)
                t.update_title();
        }
        return key.ch;
    }
    return -1;
}

void Echo(BbsTerminal& t, char c)
{
    (void)t.Raw(std::string_view(&c, 1), BbsMode::Both);
}

}  // namespace

bool IsLineInputByte(std::uint8_t byte)
{
    return byte >= 0x20 && byte != 0x7F;
}

std::string BbsText(BbsTerminal& t, const char* key)
{
    return BbsLangText(t.State().language, key);
}

int BbsReadKey(BbsTerminal& t)
{
    if (t.Aborted())
        return 0;
    if (!ClockStep(t))
        return 0;
    const int console = ConsoleKeyOf(t);
    if (console >= 0)
        return console;
    if (!t.Local()) {
        std::uint8_t byte = 0;
        if (ps::ComReadByteTimeout(t.Port(), byte, 0)) {
            t.key_source = BbsKeySource::Caller;
            return byte;
        }
    }
    return 0;
}

bool BbsWaitAnyKey(BbsTerminal& t, int poll_ms)
{
    while (!t.Aborted()) {
        if (BbsReadKey(t) != 0)
            return true;
        if (t.Aborted())
            break;
        t.Clock().Idle(poll_ms);
    }
    return false;
}

int BbsInputLine(BbsTerminal& t, std::string& text, std::size_t max_length, const BbsInputOptions& options)
{
    const platform::win::CodePage oem = platform::win::CurrentCodePages().oem;
    if (text.size() > max_length)
        text.resize(max_length);
    t.ResetColour();
    (void)t.Raw(" ", BbsMode::Both);
    t.SetColour(44);
    t.SetColour(1, 33);
    (void)t.Raw(text, BbsMode::Both);
    (void)t.Raw(std::string(max_length - text.size(), ' '), BbsMode::Both);
    (void)t.Raw(std::string(max_length - text.size(), '\b'), BbsMode::Both);
    while (true) {
        if (t.Aborted())
            return 0;
        const int key = BbsReadKey(t);
        if (t.Aborted())
            return 0;
        if (key == 0) {
            t.Clock().Idle(kIdleMs);
            continue;
        }
        if (key == '\r')
            return 1;
        if (key == '\b' || key == 0x7F) {  // terminals of today send DEL for their Backspace key
            if (!text.empty()) {
                text.pop_back();
                (void)t.Raw("\b \b", BbsMode::Both);
            }
            continue;
        }
        if (key == kEsc && t.key_source == BbsKeySource::Caller) {
            std::uint8_t b1 = 0, b2 = 0;
            if (ps::ComReadByteTimeout(t.Port(), b1, kSequenceByteMs) && b1 == '[' &&
                ps::ComReadByteTimeout(t.Port(), b2, kSequenceByteMs)) {
                if (b2 == 'D' && !text.empty()) {
                    text.pop_back();
                    (void)t.Raw("\b \b", BbsMode::Both);
                } else if (b2 == 'C' && text.size() < max_length) {
                    text += ' ';
                    Echo(t, options.echo_star ? '*' : ' ');
                }
            }
            continue;
        }
        std::uint8_t byte = static_cast<std::uint8_t>(key);
        if (!IsLineInputByte(byte))
            continue;
        if (options.upper_case)
            byte = platform::win::UpperByte(byte, oem);
        if (options.no_repeat && text.find(static_cast<char>(byte)) != std::string::npos)
            continue;
        if (text.size() >= max_length)
            continue;
        if (options.capitalise && (text.empty() || text.back() == ' '))
            byte = platform::win::UpperByte(byte, oem);
        if (options.digits_only && !(byte >= '0' && byte <= '9') && byte != '+' && byte != '-' && byte != '/' &&
            byte != '\\')
            continue;
        text += static_cast<char>(byte);
        Echo(t, options.echo_star ? '*' : static_cast<char>(byte));
    }
}

int BbsAskYesNo(BbsTerminal& t)
{
    const std::string yes = BbsText(t, "YESCHAR");
    const std::string no = BbsText(t, "NOCHAR");
    std::string question = " (";
    question += yes.empty() ? '?' : yes[0];
    question += '/';
    question += no.empty() ? '?' : no[0];
    question += ')';
    (void)t.Output(question);
    while (!t.Aborted()) {
        const int key = BbsReadKey(t);
        if (Contains(no, key))
            return 0;
        if (Contains(yes, key))
            return 1;
        if (key == 0 && !t.Aborted())
            t.Clock().Idle(kIdleMs);
    }
    return 0;
}

}  // namespace mailer
