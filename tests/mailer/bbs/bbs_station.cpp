#include "tests/mailer/bbs/bbs_station.h"

#include "core/settings/base_paths.h"
#include "mailer/bbs/bbs_session.h"
#include "mailer/bbs/bbs_shipped_files.h"
#include "platform/serial/com_port.h"
#include "platform/win/code_page.h"

namespace bbstest {

namespace ps = platform::serial;
namespace pw = platform::win;

std::string WithoutEscapes(std::string_view bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\x1b') {
            out += bytes[i];
            continue;
        }
        if (i + 1 < bytes.size() && bytes[i + 1] == '[') {
            i += 2;
            while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';'))
                ++i;
        }
    }
    return out;
}

void BbsStation::SetUp()
{
    EmsiStation::SetUp();
    m_saved_pages = pw::CurrentCodePages();
    pw::SetCodePages({pw::CodePage::Cp437, pw::CodePage::Cp1252});
    ASSERT_EQ(mailer::CopyMissingBbsFiles(testsupport::SourceDir() + "/data/bbs", m_dir.Str()),
              static_cast<int>(mailer::BbsShippedFileNames().size()));
}

void BbsStation::TearDown()
{
    ps::ComClosePort(kPort);
    m_pair.reset();
    pw::SetCodePages(m_saved_pages);
    EmsiStation::TearDown();
}

void BbsStation::WriteBase(const std::string& name, const std::string& bytes)
{
    testsupport::WriteFileText(Base(name), bytes);
}

std::string BbsStation::ReadBase(const std::string& name) const
{
    return testsupport::ReadFileText(Base(name));
}

void BbsStation::ScriptCaller(std::vector<CallerStep> steps, bool hang_up_at_end)
{
    ps::ComClosePort(kPort);
    m_pair = std::make_unique<ps::LinePair>();
    m_pair->SetCarrier(true);
    ps::ComAttachLine(kPort, m_pair->TakeEnd(0));
    m_script = std::make_shared<Script>();
    m_script->steps = std::move(steps);
    m_script->hang_up = hang_up_at_end;
    std::shared_ptr<Script> script = m_script;
    m_pair->SetScript(1, [script](ps::ScriptedPeer& peer, std::string_view arrived) {
        std::lock_guard guard(script->lock);
        script->raw.append(arrived);
        const std::string heard = WithoutEscapes(script->raw);
        while (script->next < script->steps.size()) {
            const CallerStep& step = script->steps[script->next];
            const std::size_t at = heard.find(step.expect, script->searched);
            if (at == std::string::npos)
                return;
            script->searched = at + step.expect.size();
            peer.Send(step.keys, step.delay_ms);
            if (step.then)
                step.then();
            if (++script->next == script->steps.size() && script->hang_up)
                peer.HangUp(5000);
        }
    });
}

std::string BbsStation::Heard()
{
    std::lock_guard guard(m_script->lock);
    return WithoutEscapes(m_script->raw);
}

std::string BbsStation::HeardRaw()
{
    std::lock_guard guard(m_script->lock);
    return m_script->raw;
}

std::size_t BbsStation::StepsLeft()
{
    std::lock_guard guard(m_script->lock);
    return m_script->steps.size() - m_script->next;
}

int BbsStation::RunSession(mailer::BbsConsole& console)
{
    mailer::BbsSessionOptions options;
    options.console = &console;
    options.open_window = false;
    return mailer::BbsSession(kPort, nullptr, options);
}

}  // namespace bbstest
