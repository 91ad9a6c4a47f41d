#include "mailer/emsi/emsi_answerer.h"

#include <string>

#include "core/lang/version_info.h"
#include "core/logs/mailer_log.h"
#include "mailer/emsi/emsi_fields.h"
#include "mailer/emsi/emsi_identity.h"
#include "mailer/emsi/emsi_packets.h"
#include "mailer/emsi/emsi_password.h"
#include "mailer/emsi/emsi_receive.h"
#include "platform/serial/com_port.h"

namespace mailer {

namespace {

// Greeting and EMSI_REQ with the prompt, then
//   WaitData: the prompt again each second; two ESC (people allowed) or 15 prompts (people allowed): HumanCaller;
//   20 prompts: NoResponse.  EMSI_DAT named: its length, data and CRC;
//     whole: ACK, password check, our EMSI_DAT (a refusal on a mismatch) -> Complete or Refused;
//     broken: NAK and REQ, WaitData again; the third broken one: NoResponse.
//   any state --abort or carrier lost--> Aborted

constexpr int kGreetingTimeoutMs = 1000;
constexpr int kPromptEveryMs = 1000;
constexpr int kPromptsForHuman = 15;
constexpr int kPromptsForNobody = 20;
constexpr int kReadStepMs = 100;
constexpr int kMaxDatTries = 3;
constexpr DatTimeouts kDatTimeouts{2000, 5000, 5000};
constexpr int kRefusalDrainMs = 2000;
constexpr std::uint8_t kEsc = 0x1B;

void Log(const std::string& line)
{
    core::MailerLogLine(line);
}

std::string Prompt(bool humans_allowed)
{
    return ShortEmsiPacket(kEmsiReq) + (humans_allowed ? "press ESC twice for mailbox ....\r"
                                                       : "No human callers allowed, please hang up your modem ...\r");
}

class AnswerSession
{
public:
    AnswerSession(EmsiLink& link, const AnswerHandshake& options, RemoteSessionData& remote)
        : m_link(link), m_options(options), m_remote(remote)
    {
    }

    EmsiResult Run()
    {
        const std::string greeting = "\n\r" + core::GetVersionText(0) + "\n\r" + std::string(kAnswerBanner) + "\n\r\n";
        (void)m_link.Send(greeting, kGreetingTimeoutMs);
        // What came before is cleared before the request goes out: a quick caller answers the request at once
        // and then waits for our reply, so its EMSI_DAT must not be cleared with it.
        platform::serial::ComClearBuffer(m_link.Port(), platform::serial::kReceiveBuffer);
        const std::string prompt = Prompt(m_options.humans_allowed);
        (void)m_link.Send(prompt);

        std::int64_t next_prompt = m_link.NowMs() + kPromptEveryMs;
        int prompts = 0;
        int tries = 0;
        bool last_was_esc = false;
        EmsiInputBuffer input;
        for (;;) {
            if (m_link.Aborted())
                return EmsiResult::Aborted;
            if (m_link.NowMs() >= next_prompt) {
                if (m_options.humans_allowed && prompts >= kPromptsForHuman) {
                    Log("No EMSI response, assuming HUMAN CALLER !");
                    return EmsiResult::HumanCaller;
                }
                if (prompts >= kPromptsForNobody) {
                    Log("No response from REMOTE ! Mailbox disabled.");
                    return EmsiResult::NoResponse;
                }
                (void)m_link.Send(prompt);
                ++prompts;
                next_prompt += kPromptEveryMs;
            }
            std::uint8_t b = 0;
            if (!m_link.ReadByte(b, kReadStepMs))
                continue;
            if (b == kEsc && last_was_esc && m_options.humans_allowed) {
                Log("Incoming HUMAN CALLER");
                return EmsiResult::HumanCaller;
            }
            last_was_esc = b == kEsc;
            const EmsiInputBuffer::Step step = input.Add(b);
            if (step.line_end)
                input.Clear();
            if (step.kind != kEmsiDatSeen)
                continue;
            if (tries == 0)
                Log("Incoming EMSI-Session");
            const ReceivedDat got = ReadEmsiDat(m_link, kDatTimeouts);
            if (got.receipt == DatReceipt::Complete)
                return Answer(got.data);
            Log(got.receipt == DatReceipt::BadCrc ? "Bad CRC in EMSI_DAT" : "Incomplete EMSI_DAT received");
            if (core::DiagnosticLevel() > 1)
                Log("Read " + std::to_string(got.data.size()) + ", expected " + std::to_string(got.expected) +
                    " Bytes");
            m_link.SendEmsiPacket(ShortEmsiPacket(kEmsiNak));
            m_link.SendEmsiPacket(ShortEmsiPacket(kEmsiReq));
            if (++tries >= kMaxDatTries)
                return EmsiResult::NoResponse;
        }
    }

private:
    EmsiResult Answer(const std::string& data)
    {
        m_link.SendEmsiPacket(ShortEmsiPacket(kEmsiAck));
        m_remote = ParseEmsiDat(data);
        Log("Connected to : " + LogSafeText(m_remote.system_name));
        for (const std::string& aka : m_remote.akas)
            Log("  AKA : " + aka);

        const PasswordVerdict verdict = CheckPresentedPassword(m_remote);
        EmsiDatFields ours = LoadEmsiIdentity();
        ours.addresses = OwnEmsiAddresses(verdict.own_address);
        ours.compat_codes = AnswerCompatCodes(m_remote);
        if (verdict.refused) {
            ours.password = "BAD_PASSWORD";
            ours.link_codes = "HAT";
        } else {
            ours.password = verdict.session_password;
        }
        Log("Sending EMSI_DAT");
        m_link.SendEmsiPacket(FrameEmsiDat(BuildEmsiDatData(ours)));
        if (!verdict.refused)
            return EmsiResult::Complete;
        Log("== Bad password presented by " + verdict.refused_aka + ", session refused");
        (void)platform::serial::ComDrain(m_link.Port(), kRefusalDrainMs);
        return EmsiResult::Refused;
    }

    EmsiLink& m_link;
    const AnswerHandshake& m_options;
    RemoteSessionData& m_remote;
};

}  // namespace

EmsiResult RunAnsweringHandshake(EmsiLink& link, const AnswerHandshake& options, RemoteSessionData& remote)
{
    remote = RemoteSessionData{};
    return AnswerSession(link, options, remote).Run();
}

}  // namespace mailer
