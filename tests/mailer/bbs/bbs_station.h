#pragma once
// A station for BBS tests: a base folder with the shipped BBS files (in the OEM code page CP437), its profile,
// the mailer log as a list of lines, a clock that passes time only when the BBS waits, and a caller scripted on
// the in-process line pair that answers each text it sees with the keys it types.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mailer/bbs/bbs_console.h"
#include "mailer/bbs/bbs_session_state.h"
#include "mailer/bbs/bbs_terminal.h"
#include "platform/serial/line_pair.h"
#include "platform/win/code_page.h"
#include "tests/mailer/support/emsi_station.h"
#include "tests/support/temp_dir.h"

namespace bbstest {

// Time that stands still until the BBS pauses or waits; the wall clock is the test's.
class ManualClock final : public mailer::BbsClock
{
public:
    std::int64_t NowMs() override { return m_ms; }
    void Pause(int milliseconds) override { m_ms += milliseconds; }
    void Idle(int milliseconds) override { m_ms += milliseconds; }
    std::time_t Now() override { return m_now; }
    void SetNow(std::time_t now) { m_now = now; }

private:
    std::int64_t m_ms = 1000000;
    std::time_t m_now = std::time(nullptr);
};

// One step of a scripted caller: once the text shows up in what it heard (after the previous step's text),
// it types the keys.
struct CallerStep
{
    std::string expect;
    std::string keys;
    int delay_ms = 20;  // the caller's time to answer
    // What else happens once the text came (on the session's thread): the sysop's keys, say.
    std::function<void()> then = {};
};

// What a caller heard, with the escape sequences taken out.
std::string WithoutEscapes(std::string_view bytes);

class BbsStation : public mailertest::EmsiStation
{
protected:
    static constexpr platform::serial::Port kPort = 23;

    void SetUp() override;
    void TearDown() override;

    std::string Base(const std::string& name) const { return m_dir / name; }
    void WriteBase(const std::string& name, const std::string& bytes);
    std::string ReadBase(const std::string& name) const;
    // The mailer log lines of the test.
    std::vector<std::string> LogLines() { return m_receiver.MailerLines(); }

    // Puts the port on end 0 of a fresh pair and makes end 1 a caller that follows the steps; once the steps
    // are done it hangs up when hang_up_at_end.
    void ScriptCaller(std::vector<CallerStep> steps, bool hang_up_at_end = true);
    // The text the caller heard so far, without escape sequences, and the raw bytes.
    std::string Heard();
    std::string HeardRaw();
    // Steps the caller did not reach.
    std::size_t StepsLeft();

    // A whole session on the port, the console given (no window).
    int RunSession(mailer::BbsConsole& console);

    std::unique_ptr<platform::serial::LinePair> m_pair;

private:
    platform::win::CodePagePair m_saved_pages{};
    struct Script
    {
        std::mutex lock;
        std::vector<CallerStep> steps;
        std::size_t next = 0;
        std::size_t searched = 0;  // position in the heard text from which the next step's text is looked for
        std::string raw;
        bool hang_up = true;
    };
    std::shared_ptr<Script> m_script;
};

}  // namespace bbstest
