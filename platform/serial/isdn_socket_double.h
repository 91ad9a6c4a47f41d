#pragma once
// An ISDN line for tests: each call is a socket pair, our end under port 250 and the other end for the test to
// play the remote station on. The test says how a dial is answered and when a call comes in, and reads back
// what the station did (registered, listening, dialled, hung up).

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/serial/isdn.h"

namespace platform::serial {

class IsdnSocketDouble final : public IsdnBackend
{
public:
    IsdnSocketDouble() = default;

    // What the next dials answer: 1 connected (the default), 0 or 2 busy or no answer.
    void SetDialResult(int result);
    // The next PollIncoming finds a call, which is then connected.
    void OfferIncomingCall();
    // The remote station's end of the call that stands (null when none); closing it drops the call.
    std::shared_ptr<Line> RemoteLine();

    bool Registered();
    int ListenMode();
    bool InIncoming();
    std::vector<std::string> Dialled();
    int HangUps();

    int Register() override;
    void Release() override;
    int Listen(int mode) override;
    int PollIncoming() override;
    void BeginIncoming() override;
    void EndIncoming() override;
    int Dial(std::string_view number, std::span<const std::string> msns, const std::function<bool()>& aborted) override;
    int HangUp() override;
    std::shared_ptr<Line> DataLine() override;

private:
    bool Connect();  // under the lock

    std::mutex m_lock;
    int m_dial_result = 1;
    bool m_offer = false;
    bool m_registered = false;
    int m_listen = 0;
    bool m_incoming = false;
    int m_hang_ups = 0;
    std::vector<std::string> m_dialled;
    std::shared_ptr<Line> m_ours;
    std::shared_ptr<Line> m_theirs;
};

}  // namespace platform::serial
