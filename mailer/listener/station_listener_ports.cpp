#include <chrono>
#include <poll.h>
#include <vector>

#include "core/lines/call_clock.h"
#include "core/logs/mailer_log.h"
#include "mailer/lines/modem_commands.h"
#include "mailer/listener/dcb_overrides.h"
#include "mailer/listener/listener_ports.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

// Lines without a descriptor (the in-process pair) are looked at in steps of this.
constexpr int kStepMs = 50;
constexpr std::size_t kReadChunk = 256;

std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class StationListenerPorts final : public ListenerPorts
{
public:
    bool PrepareModem(int, const core::ModemSettings& record) override
    {
        core::MailerLogLine("CallAcception: Initialize modem");
        core::MailerLogLine("Init Modem on COM" + std::to_string(record.comPort));
        const ps::Port port = record.comPort - 1;
        if (!ps::ComOpenPort(port)) {
            core::MailerLogLine("Unable to initialize modem !");
            return false;
        }
        (void)SetLineParams(port, record, 0);
        const bool ok = InitModem(port, record.init1, record.init2, record.init3) != 0;
        ps::ComClosePort(port);
        if (!ok)
            core::MailerLogLine("Unable to initialize modem !");
        return ok;
    }

    bool Open(int line, const core::ModemSettings& record, std::string& error) override
    {
        const ps::Port port = record.comPort - 1;
        if (!ps::ComOpenPort(port)) {
            error = ps::ComLastError(port);
            return false;
        }
        const DcbControl control = ReadDcbOverrides();
        // The listener's own line: the record's speed, 8N1.
        (void)ps::ComSetLine(port, record.speed, 8, 1, 'N', DcbFlowFlags(control));
        ApplyDcbControl(port, control);
        ps::ComClearBuffer(port, ps::kReceiveBuffer);
        ps::ComClearBuffer(port, ps::kTransmitBuffer);
        Slot& slot = m_slots[static_cast<std::size_t>(line - 1)];
        slot.port = port;
        slot.reader = RingLineReader{};
        return true;
    }

    void CloseAll() override
    {
        for (Slot& slot : m_slots) {
            if (slot.port < 0)
                continue;
            ps::ComClearBuffer(slot.port, ps::kReceiveBuffer);
            ps::ComClearBuffer(slot.port, ps::kTransmitBuffer);
            ps::ComClosePort(slot.port);
            slot.port = -1;
        }
    }

    RingWait WaitRing(WakeEvent& wake, int milliseconds) override
    {
        const std::int64_t until = SteadyMs() + milliseconds;
        for (;;) {
            for (std::size_t i = 0; i < m_slots.size(); ++i) {
                if (ReadRings(m_slots[i]))
                    return {RingWaitEnd::Ring, static_cast<int>(i) + 1};
            }
            const std::int64_t left = until - SteadyMs();
            if (left <= 0)
                return {RingWaitEnd::Timeout, 0};
            std::vector<pollfd> fds{{wake.Descriptor(), POLLIN, 0}};
            bool stepped = false;
            for (const Slot& slot : m_slots) {
                if (slot.port < 0)
                    continue;
                const int fd = ps::ComPollDescriptor(slot.port);
                if (fd >= 0)
                    fds.push_back({fd, POLLIN, 0});
                else
                    stepped = true;
            }
            const int timeout = static_cast<int>(stepped ? std::min<std::int64_t>(left, kStepMs) : left);
            const int n = ::poll(fds.data(), fds.size(), timeout);
            if (n > 0 && (fds[0].revents & POLLIN) != 0)
                return {RingWaitEnd::Woken, 0};
            bool readable = false;
            for (std::size_t i = 1; i < fds.size(); ++i)
                readable = readable || (fds[i].revents & POLLIN) != 0;
            // A line whose other end is gone reports a hang-up at once: it is looked at again after a step.
            if (n > 0 && !readable && wake.Wait(kStepMs))
                return {RingWaitEnd::Woken, 0};
        }
    }

    bool Pause(WakeEvent& wake, int milliseconds) override { return wake.Wait(milliseconds); }

    std::int64_t NowSeconds() override { return core::CallClockNow(); }

private:
    struct Slot
    {
        ps::Port port = -1;
        RingLineReader reader;
    };

    // Takes what waits on the port; true once a RING line came (the rest stays for the next look).
    static bool ReadRings(Slot& slot)
    {
        if (slot.port < 0)
            return false;
        while (ps::ComRxCount(slot.port) > 0) {
            std::uint8_t byte = 0;
            if (!ps::ComReadByteTimeout(slot.port, byte, 0))
                break;
            if (slot.reader.Add(byte))
                return true;
        }
        return false;
    }

    std::array<Slot, 2> m_slots{};
};

}  // namespace

std::unique_ptr<ListenerPorts> MakeStationListenerPorts()
{
    return std::make_unique<StationListenerPorts>();
}

}  // namespace mailer
